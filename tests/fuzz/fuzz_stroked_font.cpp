// Fuzz target: arbitrary bytes offered as a stroked font, registered and, when accepted,
// measured and drawn; nothing may read outside the image or the screen.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/video/adapter.h"

namespace {

bool started = false;

void start() {
  AdapterConfig config;
  config.kind = AdapterKind::Vga;
  videoReset(config);
  const DriverImage image{"EGAVGA"};
  RegisterBGIdriver(&image);
  int driver = VgaDriver, mode = 2;
  InitGraph(driver, mode, "");
  started = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!started) start();
  if (size < 3) return 0;
  // The first two bytes choose the scale; a valid header is planted so the checks past it run.
  const int multY = 1 + data[0] % 40, multX = 1 + data[1] % 40;
  std::vector<uint8_t> font(data + 2, data + size);
  if (font.size() >= 16 && (data[0] & 0x80)) {
    std::memcpy(font.data(), "TRIP", 4);
    font[4] = 'S';
    font[5] = 'F';
    font[6] = 1;
    font[14] = static_cast<uint8_t>(font.size() & 0xFF);
    font[15] = static_cast<uint8_t>(font.size() >> 8);
  }
  FontImage image{font.data(), static_cast<uint32_t>(font.size())};
  const int number = RegisterBGIfont(&image);
  GraphResult();
  if (number > 0) {
    SetTextStyle(number, HorizDir, 4);
    SetUserCharSize(multX, 8, multY, 8);
    char text[64];
    for (int i = 0; i < 63; ++i) text[i] = static_cast<char>(1 + (i * 37 + data[1]) % 255);
    text[63] = 0;
    (void)TextWidth(text);
    OutTextXY(static_cast<int>(data[0]) * 3 - 100, static_cast<int>(data[1]) * 2 - 50, text);
  }
  // Forget the font again: the image dies with this call.
  resetGraphicsLibrary();
  started = false;
  return 0;
}
