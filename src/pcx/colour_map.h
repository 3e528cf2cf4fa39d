// Colour maps from a file's palette to the current mode's colours (luminance grey
// levels, EGA colour numbers) and the EGA palette registers of a picture.
#pragma once
#include <cstdint>

// Y = 77 R + 151 G + 28 B of an 8-bit triple (0..65280).
uint32_t luminance(const uint8_t* rgb);

// colourMap[i] = FFh when Y >= 32768, else 0 (i < n).
void mapTo2Levels(const uint8_t* palette, int n);
// colourMap[i] = (Y div 16384) x 55h (i < n).
void mapTo4Levels(const uint8_t* palette, int n);
// colourMap[i] = the standard EGA colour number of entry i (all 256 entries).
void mapToEgaColours(const uint8_t* palette);
uint8_t egaColourOf(uint8_t r, uint8_t g, uint8_t b);

// egaPaletteRegisters from the picture's 16-entry Colormap for a picture of c
// colours; an all-black Colormap gives the standard palette (and Colormap becomes it),
// and a two-colour picture gets a white entry 15.
void buildEgaRegisters(uint8_t colormap[16 * 3], int c);
