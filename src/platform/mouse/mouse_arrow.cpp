// The driver's default pointer, drawn as a picture and turned into its two masks at compile time.
#include "platform/mouse/mouse_arrow.h"

namespace {

// 'X' black outline, '#' white body, '.' see-through.
constexpr const char* Arrow[16] = {
    "X...............",
    "XX..............",
    "X#X.............",
    "X##X............",
    "X###X...........",
    "X####X..........",
    "X#####X.........",
    "X######X........",
    "X#######X.......",
    "X########X......",
    "X#####XXXXX.....",
    "X##X##X.........",
    "X#X.X##X........",
    "XX..X##X........",
    ".....X##X.......",
    ".....XXXX.......",
};

// A pixel shows the screen where the screen mask is 1 and the cursor mask 0;
// black is 0/0 and white 0/1.
constexpr uint16_t rowMask(const char* row, bool cursor) {
  uint16_t m = 0;
  for (int i = 0; i < 16; ++i) {
    bool bit = cursor ? row[i] == '#' : row[i] == '.';
    if (bit) m = static_cast<uint16_t>(m | (0x8000 >> i));
  }
  return m;
}

}  // namespace

#define VANTOLY_ROWS(c)                                                                     \
  {rowMask(Arrow[0], c),  rowMask(Arrow[1], c),  rowMask(Arrow[2], c),  rowMask(Arrow[3], c),  \
   rowMask(Arrow[4], c),  rowMask(Arrow[5], c),  rowMask(Arrow[6], c),  rowMask(Arrow[7], c),  \
   rowMask(Arrow[8], c),  rowMask(Arrow[9], c),  rowMask(Arrow[10], c), rowMask(Arrow[11], c), \
   rowMask(Arrow[12], c), rowMask(Arrow[13], c), rowMask(Arrow[14], c), rowMask(Arrow[15], c)}

constexpr uint16_t DefaultArrowScreenMask[16] = VANTOLY_ROWS(false);
constexpr uint16_t DefaultArrowCursorMask[16] = VANTOLY_ROWS(true);
#undef VANTOLY_ROWS
