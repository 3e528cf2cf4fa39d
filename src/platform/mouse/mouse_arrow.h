// The driver's default pointer: an arrow with its hot spot at the tip.
#pragma once
#include <cstdint>

// Screen mask (AND) and cursor mask (XOR), 16 rows each, top row first.
extern const uint16_t DefaultArrowScreenMask[16];
extern const uint16_t DefaultArrowCursorMask[16];
