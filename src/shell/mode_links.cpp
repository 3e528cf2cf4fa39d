// Links from graphics set-up to the modules that own the mode-dependent pieces.
// A link whose module is not part of the program yet does only what set-up
// itself needs from it.
#include "shell/mode_links.h"

#include <cstring>

#include "platform/video/adapter.h"
#include "shell/video_modes.h"

namespace {

// The sixteen standard colours as 8-bit components.
constexpr uint8_t StandardColours[16][3] = {
    {0, 0, 0},      {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},    {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

}  // namespace

void linkResetMouse(bool) {}

void linkChooseImageOps(int, int) {}

void linkComputeLayout() {}

void linkPrepareTitleLogo() {}

void freeTitleLogo() {
  titleLogoImage = nullptr;
  titleLogoSize = 0;
}

void linkStartPalette(uint8_t palette[768]) {
  biosGetDacBlock(0, 256, palette);
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) palette[i * 3 + c] = StandardColours[i][c] / 4;
}

void linkLoadMcga256Dac(const uint8_t base[768]) {
  uint8_t dac[768];
  std::memcpy(dac, base, sizeof dac);
  std::memcpy(dac + 240 * 3, base, 16 * 3);
  biosSetDacBlock(0, 256, dac);
}
