// The full-screen view's palette: the picture's own colours on the whole screen and
// back to the interface colours, and the hint line's colour among them.
#include <algorithm>
#include <cstring>

#include "image/image_ops.h"
#include "image/palette.h"
#include "image/picture.h"
#include "image/view.h"
#include "platform/graphics/graphics.h"
#include "platform/video/adapter.h"
#include "screen/video_modes.h"

namespace {

constexpr uint8_t IdentityRegisters[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
constexpr uint8_t StandardRegisters[17] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                           0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

// 16-colour modes on a VGA go through the DAC; on an EGA through the registers.
bool vgaSixteenColours() {
  return currentDriver == 9 || (currentDriver == EgaVga2Driver && adapterKind() == AdapterKind::Vga);
}

bool cgaOrMcgaDriver() { return currentDriver == 1 || currentDriver == 2; }

// A two-plane picture in a 16-colour mode shows its pixel values 0-3 as the colours
// 0, 3, 12 and 15 (the fixed plane scheme), so for its own palette on the whole
// screen its four colours move to those entries. The stored Colormap and registers
// stay as the file has them, so saving and printing are unchanged.
bool twoPlanePicture() { return conversionKind == FamilyPlanar16 && bufferPlanes == 2; }

template <typename T>
void spreadFourColours(T* entries, int width) {
  T first[4 * 3];
  std::memcpy(first, entries, sizeof(T) * 4 * width);
  const int shownAs[4] = {0, 3, 12, 15};
  for (int v = 0; v < 4; ++v)
    std::memcpy(entries + shownAs[v] * width, first + v * width, sizeof(T) * width);
}

void shownColormap(uint8_t out[48]) {
  std::memcpy(out, currentHeader.Colormap, 48);
  if (twoPlanePicture()) spreadFourColours(out, 3);
}


}  // namespace

int pickContrastColour(const uint8_t* palette, int n) {
  auto brightness = [palette](int i) {
    return palette[i * 3] * 30 + palette[i * 3 + 1] * 59 + palette[i * 3 + 2] * 11;
  };
  int base = brightness(0);
  int result = 2;
  int best = n >= 1 ? std::abs(brightness(1) - base) : 0;
  int firstTie = -1;  // first entry from 2 on as far from entry 0 as entry 1
  for (int i = 2; i <= n; ++i) {
    int distance = std::abs(brightness(i) - base);
    if (distance > best) {
      best = distance;
      result = i;
    } else if (distance == best && result == 2 && firstTie < 0) {
      firstTie = i;
    }
  }
  // Entry 1 never wins, so when no later entry is strictly farther the hint would
  // take colour 2 even where that is entry 0's own shade (a two-colour picture:
  // black on black). An entry as far as entry 1 is taken instead, when there is one.
  if (result == 2 && firstTie >= 0 && std::abs(brightness(2) - base) < best) result = firstTie;
  return result;
}

void enterPicturePalette() {
  if (cgaOrMcgaDriver()) return;
  // EGAMed, and EGALow on an EGA, have no palette of the picture to show: it was
  // mapped to the standard sixteen colours, which the identity set would turn
  // into the registers' own dark shades (white came out pale blue).
  bool standardOnly = !vgaSixteenColours() && currentDriver != Vga256Driver &&
                      !(currentDriver == 3 && currentMode == 1);
  if (standardOnly) return;
  setEgaPalette(IdentityRegisters);
  if (currentDriver == Vga256Driver) {
    toDacTable(palette256, 255);
    setDacBlock(dacTable, 256);
  } else if (vgaSixteenColours()) {
    uint8_t shown[48];
    shownColormap(shown);
    toDacTable(shown, 15);
    setDacBlock(dacTable, 16);
  } else if (currentDriver == 3 && currentMode == 1) {
    setEgaPalette(IdentityRegisters);
    uint8_t registers[17];
    std::memcpy(registers, egaPaletteRegisters, sizeof registers);
    if (twoPlanePicture()) spreadFourColours(registers, 1);
    setEgaPalette(registers);
  }
}

void leavePicturePalette() {
  if (cgaOrMcgaDriver()) return;
  if (currentDriver == Vga256Driver) {
    std::memcpy(dacTable, basePalette, sizeof dacTable);
    std::memcpy(dacTable + 240 * 3, basePalette, 16 * 3);
    toDacTable(palette256, 239);
    setDacBlock(dacTable, 256);
  } else if (vgaSixteenColours()) {
    std::memcpy(dacTable, basePalette, sizeof dacTable);
    setDacBlock(dacTable, 16);
  } else {
    // Driver 3, and EGALow on an EGA, whose registers the identity set replaced.
    setEgaPalette(IdentityRegisters);
    setEgaPalette(StandardRegisters);
  }
}

int hintColour() {
  if (currentDriver == Vga256Driver) return pickContrastColour(dacTable, 255);
  if (vgaSixteenColours()) return pickContrastColour(dacTable, 15);
  if (currentDriver == 3 && currentMode == 1) {
    uint8_t shown[48];
    shownColormap(shown);
    return pickContrastColour(shown, 15);
  }
  return maxColour;
}
