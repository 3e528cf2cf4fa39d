// Fuzz target: arbitrary texts re-flowed to any width into a destination of any
// size; the result must be a closed list inside the destination.
#include <cstdint>
#include <cstring>
#include <vector>

#include "help/format_text.h"
#include "screen/layout.h"
#include "screen/video_modes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  // Character widths of a proportional font and the tab stops of a 640-pixel screen.
  for (int c = 0; c < 256; ++c) charWidths[c] = 1 + (c * 7) % 13;
  for (int i = 0; i <= TabStopCount; ++i) tabStops[i] = static_cast<int16_t>(640 * i / 10);
  const int width = data[0] * 3;
  const uint32_t capacity = 1 + data[1] * 8u;
  data += 2;
  size -= 2;
  // The input as a list: items cut from the bytes, closed in any case.
  std::vector<uint8_t> source;
  for (size_t at = 0; at < size;) {
    size_t n = data[at] % 255;
    ++at;
    if (n > size - at) n = size - at;
    source.push_back(static_cast<uint8_t>(n));
    source.insert(source.end(), data + at, data + at + n);
    at += n;
  }
  source.push_back(255);
  std::vector<uint8_t> out(capacity + 16, 0xEE);
  formatText(source.data(), out.data(), capacity, width);
  for (size_t i = capacity; i < out.size(); ++i)
    if (out[i] != 0xEE) __builtin_trap();
  size_t at = 0;
  while (at < capacity && out[at] != 255) at += out[at] + 1u;
  if (at >= capacity) __builtin_trap();
  return 0;
}
