// Links from graphics set-up to the modules that own the mode-dependent pieces.
#include "shell/mode_links.h"

#include <cstring>

#include "help/title_logo.h"
#include "image/huge.h"
#include "image/image_ops.h"
#include "image/palette.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/scroll_bar.h"

void linkResetMouse(bool cgaPointer) {
  resetMouse();
  if (cgaPointer) setPointerShape(CgaPointer);
}

void linkChooseImageOps(int driver, int mode) { chooseImageOps(driver, mode); }

void linkComputeLayout() {
  computeLayout();
  // The mouse driver counts x on a 640-pixel scale in the 320-pixel modes.
  inputState.halveX = mouseHalveX;
  placeMainScrollBars();
  buildButtons();
}

namespace {

// Set once the logo has been freed: it is wanted by the start-up title screen only.
bool titleLogoDone = false;

}  // namespace

void linkPrepareTitleLogo() {
  if (titleLogoDone) return;
  prepareTitleLogo(currentDriver, currentMode, titleLogoImage, titleLogoSize);
}

void freeTitleLogo() {
  hugeFree(titleLogoImage, titleLogoSize);
  titleLogoImage = nullptr;
  titleLogoSize = 0;
  titleLogoDone = true;
}

void resetTitleLogo() {
  freeTitleLogo();
  titleLogoDone = false;
}

void linkStartPalette(uint8_t palette[768]) {
  getDacBlock(dacTable);
  setStandardEgaPalette();
  toDacTable(displayPalette, 15);
  std::memcpy(palette, dacTable, sizeof dacTable);
}

void linkLoadMcga256Dac(const uint8_t base[768]) {
  std::memcpy(dacTable, base, sizeof dacTable);
  std::memcpy(dacTable + 240 * 3, base, 16 * 3);
  setDacBlock(dacTable, 256);
}
