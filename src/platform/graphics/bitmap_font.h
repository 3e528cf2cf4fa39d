// The library's own 8 x 8 bitmap font (font 0).
#pragma once
#include <cstdint>

// Eight rows, top first; bit 7 is the leftmost column. Unknown characters are blank.
const uint8_t* bitmapGlyph(unsigned char c);
