// The full-screen view's palette: the picture's own colours land on the colour
// numbers its pixels are shown with.
#include <gtest/gtest.h>

#include <cstring>

#include "image/palette.h"
#include "image/picture.h"
#include "image/view.h"
#include "platform/video/adapter.h"
#include "screen/video_modes.h"

namespace {

// Four distinct colours in Colormap entries 0-3, the rest black as a 4-colour file has them.
void fourColourFile(int planes) {
  std::memset(currentHeader.Colormap, 0, sizeof currentHeader.Colormap);
  const uint8_t colours[4][3] = {{0, 0, 0}, {252, 0, 0}, {0, 252, 0}, {0, 0, 252}};
  for (int i = 0; i < 4; ++i) std::memcpy(currentHeader.Colormap + i * 3, colours[i], 3);
  conversionKind = FamilyPlanar16;
  bufferPlanes = planes;
}

TEST(FullViewPalette, TwoPlanePictureShowsItsFourColoursOnVga) {
  struct Case {
    int planes;
    int entry;          // DAC entry looked at
    uint8_t red, green, blue;  // expected 6-bit components
  };
  const Case cases[] = {
      {2, 3, 63, 0, 0},   // pixel value 1 is shown as colour 3
      {2, 12, 0, 63, 0},  // value 2 as colour 12
      {2, 15, 0, 0, 63},  // value 3 as colour 15
      {4, 3, 0, 0, 63},   // a four-plane picture keeps its entries where they are
      {4, 12, 0, 0, 0},
  };
  for (const Case& c : cases) {
    AdapterConfig vga;
    vga.kind = AdapterKind::Vga;
    videoReset(vga);
    biosSetMode(HwVga640x480);
    currentDriver = 9;
    currentMode = 2;
    fourColourFile(c.planes);
    enterPicturePalette();
    const uint8_t* dac = dacTableRaw();
    const uint8_t* regs = paletteRegistersRaw();
    int slot = regs[c.entry];   // identity registers: colour n uses DAC entry n
    EXPECT_EQ(slot, c.entry);
    EXPECT_EQ(dac[slot * 3], c.red) << c.planes << " planes, entry " << c.entry;
    EXPECT_EQ(dac[slot * 3 + 1], c.green) << c.planes << " planes, entry " << c.entry;
    EXPECT_EQ(dac[slot * 3 + 2], c.blue) << c.planes << " planes, entry " << c.entry;
    // The file's own palette is left as it was, for saving and printing.
    EXPECT_EQ(currentHeader.Colormap[3 * 3 + 2], 252);
    leavePicturePalette();
  }
}

TEST(FullViewPalette, TwoPlanePictureShowsItsFourColoursOnEgaHigh) {
  AdapterConfig ega;
  ega.kind = AdapterKind::Ega;
  videoReset(ega);
  biosSetMode(HwEga640x350);
  currentDriver = 3;
  currentMode = 1;
  fourColourFile(2);
  const uint8_t fileRegisters[17] = {0x00, 0x24, 0x12, 0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(egaPaletteRegisters, fileRegisters, sizeof fileRegisters);
  enterPicturePalette();
  const uint8_t* regs = paletteRegistersRaw();
  EXPECT_EQ(regs[0], 0x00);
  EXPECT_EQ(regs[3], 0x24);
  EXPECT_EQ(regs[12], 0x12);
  EXPECT_EQ(regs[15], 0x09);
  EXPECT_EQ(egaPaletteRegisters[3], 0x09) << "the stored registers stay as the file gave them";
  leavePicturePalette();
}

}  // namespace
