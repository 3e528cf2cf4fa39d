// Colour maps: the luminance thresholds of the grey levels, the EGA colour rule,
// and the palette registers built from a picture's Colormap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "image/palette.h"
#include "pcx/colour_map.h"

namespace {

class ColourMapTest : public ::testing::Test {
 protected:
  void SetUp() override { initPalettes(); }
};

// Grey g has Y = 256 g, so the thresholds fall between neighbouring greys.
TEST_F(ColourMapTest, GreyLevelThresholds) {
  const struct { uint8_t r, g, b; uint8_t two, four; } cases[] = {
      {0, 0, 0, 0x00, 0x00},       {63, 63, 63, 0x00, 0x00},    {64, 64, 64, 0x00, 0x55},
      {127, 127, 127, 0x00, 0x55}, {128, 128, 128, 0xFF, 0xAA}, {191, 191, 191, 0xFF, 0xAA},
      {192, 192, 192, 0xFF, 0xFF}, {255, 255, 255, 0xFF, 0xFF},
      {0, 217, 0, 0x00, 0x55},     // Y 32767: one below white
      {1, 217, 0, 0xFF, 0xAA},     // Y 32844
      {255, 0, 0, 0x00, 0x55},     // Y 19635
      {0, 0, 255, 0x00, 0x00},     // 7140
      {255, 112, 0, 0xFF, 0xAA},   // 19635 + 16912 = 36547
  };
  std::vector<uint8_t> palette;
  for (auto c : cases) palette.insert(palette.end(), {c.r, c.g, c.b});
  const int n = static_cast<int>(std::size(cases));
  mapTo2Levels(palette.data(), n);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(colourMap[i], cases[i].two) << "2 levels, entry " << i << " Y " << luminance(&palette[i * 3]);
  mapTo4Levels(palette.data(), n);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(colourMap[i], cases[i].four) << "4 levels, entry " << i << " Y " << luminance(&palette[i * 3]);
  EXPECT_EQ(colourMap[n], 0) << "entries past n stay";
}

TEST_F(ColourMapTest, EgaColourRule) {
  const struct { uint8_t r, g, b, colour; } cases[] = {
      {255, 255, 85, 14}, {85, 85, 255, 9}, {170, 0, 0, 4}, {128, 128, 128, 7},
      {85, 85, 85, 8},    // all bit 6, no bit 7: dark grey
      {192, 192, 192, 15}, {0, 0, 0, 0}, {255, 255, 255, 15}, {0, 170, 170, 3},
      {64, 0, 0, 0},      // bit 6 alone with no bit 7 in the same component counts nothing
      {192, 0, 0, 12},    // red in both bits: bright red
      {128, 64, 0, 4},
  };
  for (auto c : cases) EXPECT_EQ(egaColourOf(c.r, c.g, c.b), c.colour) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  std::vector<uint8_t> palette(768, 0);
  palette[5 * 3] = 255, palette[5 * 3 + 1] = 255, palette[5 * 3 + 2] = 85;
  mapToEgaColours(palette.data());
  EXPECT_EQ(colourMap[5], 14);
  EXPECT_EQ(colourMap[255], 0);
}

TEST_F(ColourMapTest, EgaRegistersFromTheColormap) {
  uint8_t colormap[48];
  for (int i = 0; i < 16; ++i) {
    colormap[i * 3] = 0xC0;      // red: primary and secondary
    colormap[i * 3 + 1] = 0x80;  // green: primary
    colormap[i * 3 + 2] = 0x40;  // blue: secondary
  }
  const uint8_t derived = 4 + 32 + 2 + 8;
  const struct { int c; int lastDerived; } cases[] = {{2, 2}, {4, 4}, {16, 15}, {256, 0}, {257, 1}};
  for (auto c : cases) {
    uint8_t map[48];
    std::memcpy(map, colormap, 48);
    buildEgaRegisters(map, c.c);
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(egaPaletteRegisters[i], i <= c.lastDerived ? derived : DefaultEgaRegisters[i]) << c.c << " reg " << i;
    EXPECT_EQ(egaPaletteRegisters[16], 0);
    // A two-colour picture's value 1 is shown as colour 15: that entry becomes white.
    const bool white = map[45] == 255 && map[46] == 255 && map[47] == 255;
    EXPECT_EQ(white, c.c == 2) << c.c;
  }
}

TEST_F(ColourMapTest, AllBlackColormapGetsTheStandardPalette) {
  uint8_t map[48] = {};
  buildEgaRegisters(map, 16);
  EXPECT_EQ(std::memcmp(egaPaletteRegisters, DefaultEgaRegisters, 17), 0);
  setStandardEgaPalette();
  EXPECT_EQ(std::memcmp(map, displayPalette, 48), 0);
  EXPECT_EQ(map[15 * 3], 255);
  // Only the registers count: a Colormap of dark colours (no top bits) is also "black".
  uint8_t dark[48];
  std::memset(dark, 0x3F, sizeof dark);
  buildEgaRegisters(dark, 16);
  EXPECT_EQ(dark[3 * 3 + 1], 170);
}

}  // namespace
