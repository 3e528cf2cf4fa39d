// The colour number each screen role shows in each video mode, written out on
// their own so that the screens and the program's role table are checked against them.
#pragma once
#include <cstdint>

namespace rolecolours {

// One row a role (0-29): its colour in the 2-, 4-, 16- and 256-colour sets.
inline constexpr uint8_t Table[30][4] = {
    {0, 0, 0, 240},  {1, 3, 15, 255}, {1, 2, 11, 251}, {1, 1, 3, 243},  {1, 1, 1, 241},
    {1, 3, 9, 249},  {0, 3, 7, 247},  {1, 1, 15, 255}, {1, 2, 8, 248},  {0, 0, 0, 240},
    {1, 3, 7, 247},  {0, 2, 15, 255}, {0, 2, 8, 248},  {0, 0, 8, 248},  {1, 3, 7, 247},
    {0, 0, 8, 248},  {0, 0, 8, 248},  {0, 3, 7, 247},  {1, 2, 4, 244},  {1, 2, 4, 244},
    {0, 0, 8, 248},  {0, 0, 8, 248},  {0, 0, 0, 240},  {1, 3, 15, 255}, {1, 3, 15, 255},
    {0, 0, 8, 248},  {0, 2, 4, 244},  {1, 3, 15, 255}, {0, 1, 8, 248},  {0, 0, 7, 247},
};

// The column of Table each mode uses, in mode table order: CGAMed, CGAHigh,
// EGALow, EGAMed, EGAHigh, MCGAHigh, MCGA256, VGALow, VGAMed1, VGAMed2, VGAHigh.
inline constexpr int SetOfMode[11] = {1, 0, 2, 2, 2, 0, 3, 2, 2, 2, 2};

inline int inMode(int mode, int role) { return Table[role][SetOfMode[mode]]; }

}  // namespace rolecolours
