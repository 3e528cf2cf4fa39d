// Colour maps (grey levels by luminance, EGA colour numbers by the top two bits of
// each component) and the EGA palette registers of a picture.
#include "pcx/colour_map.h"

#include <cstring>

#include "image/palette.h"

// The weights add up to 256, so a grey of value v gives 256 * v.
uint32_t luminance(const uint8_t* rgb) { return 77u * rgb[0] + 151u * rgb[1] + 28u * rgb[2]; }

// Grey 128 gives exactly 32768 and becomes FFh; grey 127 gives 32512 and becomes 0.
void mapTo2Levels(const uint8_t* palette, int n) {
  if (n > 256) n = 256;
  for (int i = 0; i < n; ++i) colourMap[i] = luminance(palette + i * 3) >= 32768 ? 0xFF : 0x00;
}

void mapTo4Levels(const uint8_t* palette, int n) {
  if (n > 256) n = 256;
  // The quotient is 0 to 3, and 55h repeats it in all four 2-bit fields: grey 128 gives 2, so AAh.
  for (int i = 0; i < n; ++i)
    colourMap[i] = static_cast<uint8_t>((luminance(palette + i * 3) / 16384) * 0x55);
}

uint8_t egaColourOf(uint8_t r, uint8_t g, uint8_t b) {
  const int hi = (r >> 7) << 2 | (g >> 7) << 1 | (b >> 7);
  const int lo = ((r >> 6) & 1) << 2 | ((g >> 6) & 1) << 1 | ((b >> 6) & 1);
  if (lo == 7 && hi == 0) return 8;
  if (lo == 0 && hi == 7) return 7;
  if (hi == 7) return static_cast<uint8_t>(8 + lo);
  // A component with both top bits set makes the colour bright: 255, 85, 85 has hi 4 and lo 7, so
  // 12.
  return static_cast<uint8_t>(hi + ((hi & lo) != 0 ? 8 : 0));
}

void mapToEgaColours(const uint8_t* palette) {
  for (int i = 0; i < 256; ++i)
    colourMap[i] = egaColourOf(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
}

void buildEgaRegisters(uint8_t colormap[16 * 3], int c) {
  std::memcpy(egaPaletteRegisters, DefaultEgaRegisters, sizeof egaPaletteRegisters);
  int last = (c & 0xFF);
  if (last > 15) last = 15;
  for (int i = 0; i <= last; ++i) {
    const uint8_t r = colormap[i * 3], g = colormap[i * 3 + 1], b = colormap[i * 3 + 2];
    // Top bits go to register bits 2-0, second bits to 5-3: 170, 85, 0 gives 14h. Entries past
    // last keep their defaults.
    egaPaletteRegisters[i] = static_cast<uint8_t>(((r >> 7) & 1) << 2 | ((r >> 6) & 1) << 5 |
                                                  ((g >> 7) & 1) << 1 | ((g >> 6) & 1) << 4 |
                                                  ((b >> 7) & 1) | ((b >> 6) & 1) << 3);
  }
  egaPaletteRegisters[16] = 0;
  int sum = 0;
  for (int i = 0; i < 16; ++i) sum += egaPaletteRegisters[i];
  // Components below 64 set no register bits, so a very dark palette also counts as black.
  if (sum == 0) {
    std::memcpy(egaPaletteRegisters, DefaultEgaRegisters, sizeof egaPaletteRegisters);
    setStandardEgaPalette();
    std::memcpy(colormap, displayPalette, 16 * 3);
  }
  // Done after the fallback, whose copy would overwrite the white entry.
  if (c == 2) {
    colormap[15 * 3] = 255;
    colormap[15 * 3 + 1] = 255;
    colormap[15 * 3 + 2] = 255;
  }
}
