// Palette tables of the loaded picture and the screen, the fixed palettes and the
// palette calls of the video BIOS.
#include "image/palette.h"

#include <cstring>

#include "platform/video/adapter.h"

// Keeps the colour tables apart from the hardware: the fixed palettes only fill displayPalette and
// toDacTable only fills dacTable, while setEgaPalette and setDacBlock hand a table to the BIOS.
// displayPalette and palette256 hold 8-bit components but dacTable 6-bit ones, so a palette passes
// through toDacTable before it goes to setDacBlock.
uint8_t displayPalette[16 * 3] = {};
uint8_t palette256[256 * 3] = {};
uint8_t egaPaletteRegisters[17] = {};
uint8_t dacTable[256 * 3] = {};
uint8_t colourMap[256] = {};

// In rgbRGB order 20 is 16 + 4, low green with full red, the brown at entry 6 of StandardColours;
// from 56 on, all three low-intensity bits are set.
const uint8_t DefaultEgaRegisters[17] = {0,  1,  2,  3,  4,  5,  20, 7, 56,
                                         57, 58, 59, 60, 61, 62, 63, 0};

namespace {

constexpr uint8_t StandardColours[16][3] = {
    {0, 0, 0},      {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},    {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

void clearDisplayPalette() { std::memset(displayPalette, 0, sizeof displayPalette); }

}  // namespace

void initPalettes() {
  std::memset(displayPalette, 0, sizeof displayPalette);
  std::memset(palette256, 0, sizeof palette256);
  std::memset(dacTable, 0, sizeof dacTable);
  std::memset(colourMap, 0, sizeof colourMap);
  std::memcpy(egaPaletteRegisters, DefaultEgaRegisters, sizeof egaPaletteRegisters);
}

void setEgaPalette(const uint8_t regs[17]) { biosSetAllPaletteRegisters(regs); }

void setDacBlock(const uint8_t* table, int n) {
  if (n <= 0) return;
  if (n > 256) n = 256;
  biosSetDacBlock(0, n, table);
}

void getDacBlock(uint8_t* table) { biosGetDacBlock(0, 256, table); }

// Dropping two bits maps 0-255 to the DAC's 0-63, so 170 becomes 42. Entries above last keep their
// contents, which lets leavePicturePalette place the interface colours at 240-255 first and then
// convert 0-239.
void toDacTable(const uint8_t* palette, int last) {
  if (last > 255) last = 255;
  for (int i = 0; i <= last; ++i)
    for (int c = 0; c < 3; ++c) dacTable[i * 3 + c] = static_cast<uint8_t>(palette[i * 3 + c] >> 2);
}

void setPaletteEntry(int i, uint8_t r, uint8_t g, uint8_t b) {
  if (i < 0 || i > 15) return;
  displayPalette[i * 3] = r;
  displayPalette[i * 3 + 1] = g;
  displayPalette[i * 3 + 2] = b;
}

void setMonoPalette() {
  clearDisplayPalette();
  setPaletteEntry(1, 255, 255, 255);
}

void setCgaPalette() {
  clearDisplayPalette();
  setPaletteEntry(1, 85, 255, 255);
  setPaletteEntry(2, 255, 85, 255);
  setPaletteEntry(3, 255, 255, 255);
}

void setStandardEgaPalette() {
  clearDisplayPalette();
  // Entry 0 is already black from the clear.
  for (int i = 1; i < 16; ++i)
    setPaletteEntry(i, StandardColours[i][0], StandardColours[i][1], StandardColours[i][2]);
}
