// Fuzz target: any picture shape, window, scroll position and coordinates in any
// layout must never read outside the picture buffer or write outside video memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/image_ops.h"
#include "platform/video/adapter.h"

namespace {

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int16_t signedWord(const uint8_t* p) { return static_cast<int16_t>(word(p)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 24) return 0;
  static bool booted = false;
  if (!booted) {
    videoReset(AdapterConfig{});
    booted = true;
  }
  static const int Modes[][2] = {{9, 2}, {17, 0}, {1, 1}, {1, 4}, {2, 5}, {16, 0}};
  const int* mode = Modes[data[0] % 6];
  const uint8_t depth = static_cast<uint8_t>(data[1] % 6);
  const uint16_t planeRowBytes = static_cast<uint16_t>(1 + word(data + 2) % 400);
  const int rows = 1 + word(data + 4) % 300;
  const int planes = mode[0] == 9 || mode[0] == 17 ? (depth < 1 ? 1 : depth > 4 ? 4 : depth) : 1;

  // The buffer holds exactly its header and rows.
  std::vector<uint8_t> picture(ImageHeaderBytes + static_cast<size_t>(planeRowBytes) * planes * rows);
  setImageHeader(picture.data(), planeRowBytes, static_cast<uint16_t>(rows - 1));
  for (size_t i = ImageHeaderBytes; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i);

  chooseImageOps(mode[0], mode[1]);
  imageOps.selectImage(picture.data(), screenRowBytes, depth);
  imageOps.prepareBlit(screenRowBytes, depth);
  imageOps.setWindow(data[6], signedWord(data + 7), signedWord(data + 9), signedWord(data + 11), signedWord(data + 13));
  imageOps.blitRows(data[6], signedWord(data + 15), signedWord(data + 17), picture.data());

  unsigned sum = imageOps.getPixel(signedWord(data + 19), signedWord(data + 21));
  // copyRect over a small rectangle somewhere (possibly outside the picture).
  const int x1 = signedWord(data + 19) % 2000, y1 = signedWord(data + 21) % 400;
  const int x2 = x1 + data[23] % 64, y2 = y1 + data[23] % 3;
  std::vector<uint8_t> out(3u * 4u * 64u);
  imageOps.copyRect(x1, y1, x2, y2, out.data());
  for (uint8_t b : out) sum += b;
  return static_cast<int>(sum & 0);
}
