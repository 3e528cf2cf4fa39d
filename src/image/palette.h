// The palettes of the loaded picture and the screen, the fixed palettes, and the
// palette hardware calls (video BIOS 1002h, 1012h, 1017h).
#pragma once
#include <cstdint>

// Colours (8-bit RGB) the loaded picture's pixel values stand for.
extern uint8_t displayPalette[16 * 3];
// The 256-colour palette of a file (8-bit RGB), or its 16 Colormap entries and zeros.
extern uint8_t palette256[256 * 3];
// 16 EGA palette registers (rgbRGB) and the overscan register.
extern uint8_t egaPaletteRegisters[17];
// The DAC palette being built or shown (6-bit components); 240-255 are the
// interface colours in the 256-colour mode.
extern uint8_t dacTable[256 * 3];
// Source pixel value (or 4-bit colour number) -> target colour bits.
extern uint8_t colourMap[256];

// 0, 1, 2, 3, 4, 5, 20, 7, 56 .. 63, overscan 0.
extern const uint8_t DefaultEgaRegisters[17];

// Start-up state: every table zero, default registers.
void initPalettes();

void setEgaPalette(const uint8_t regs[17]);           // all 16 registers and overscan
void setDacBlock(const uint8_t* table, int n);         // DAC 0..n-1 from n triples
void getDacBlock(uint8_t* table);                      // all 256 DAC registers

// dacTable[i] = palette triple i >> 2 for i = 0..last.
void toDacTable(const uint8_t* palette, int last);

void setPaletteEntry(int i, uint8_t r, uint8_t g, uint8_t b);  // in displayPalette
// Each first clears all 16 entries of displayPalette.
void setMonoPalette();
void setCgaPalette();
void setStandardEgaPalette();
