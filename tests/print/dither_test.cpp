// Grey levels, dot orders and cell patterns of the print job's dither.
#include <gtest/gtest.h>

#include <set>

#include "print/dither.h"

namespace {

struct OrderCase {
  int width, height;
  std::vector<std::vector<int>> rows;
};

TEST(Dither, OrdersOfTheFourByFourAndTwoByThreeCells) {
  const OrderCase cases[] = {
      {4, 4, {{0, 4, 8, 12}, {9, 13, 1, 5}, {2, 6, 10, 14}, {11, 15, 3, 7}}},
      {3, 2, {{0, 2, 4}, {3, 5, 1}}},
      {1, 1, {{0}}},
  };
  for (const OrderCase& c : cases) {
    uint8_t order[CellSideMax][CellSideMax];
    buildDitherOrder(c.width, c.height, order);
    for (int r = 0; r < CellSideMax; ++r)
      for (int col = 0; col < CellSideMax; ++col) {
        const bool inside = r < c.height && col < c.width;
        EXPECT_EQ(order[r][col], inside ? c.rows[r][col] : DitherFree)
            << c.width << " x " << c.height << " at row " << r << ", column " << col;
      }
  }
}

// Every cell size numbers each of its dots exactly once, so every level has
// exactly that many white dots.
TEST(Dither, EveryCellSizeNumbersEachDotOnce) {
  static DitherTables t;
  const uint8_t white[3] = {255, 255, 255};
  for (int h = 1; h <= CellSideMax; ++h)
    for (int w = 1; w <= CellSideMax; ++w) {
      buildDitherTables(t, w, h, white, 1);
      std::set<int> seen;
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) seen.insert(t.order[r][c]);
      ASSERT_EQ(int(seen.size()), w * h) << w << " x " << h;
      EXPECT_EQ(*seen.rbegin(), w * h - 1) << w << " x " << h;
      for (int v = 0; v <= w * h; ++v) {
        const uint8_t* cell = t.cells[v];
        EXPECT_EQ(cell[0] | cell[1] << 8, w - 1);
        EXPECT_EQ(cell[2] | cell[3] << 8, h - 1);
        int whiteDots = 0;
        for (int r = 0; r < CellRowRoom; ++r) {
          whiteDots += __builtin_popcount(cell[4 + r]);
          // No bit right of the cell or below it.
          if (r >= h) EXPECT_EQ(cell[4 + r], 0);
          else EXPECT_EQ(cell[4 + r] & (0xFF >> w), 0);
        }
        EXPECT_EQ(whiteDots, v) << w << " x " << h << " level " << v;
      }
    }
}

TEST(Dither, FourByFourPatternsFollowTheOrder) {
  static DitherTables t;
  const uint8_t black[3] = {0, 0, 0};
  buildDitherTables(t, 4, 4, black, 1);
  // Level 1: only dot (0, 0) white; level 3: also (1, 2) and (2, 0).
  EXPECT_EQ(t.cells[1][4], 0x80);
  EXPECT_EQ(t.cells[1][5], 0x00);
  EXPECT_EQ(t.cells[3][4], 0x80);
  EXPECT_EQ(t.cells[3][5], 0x20);
  EXPECT_EQ(t.cells[3][6], 0x80);
  EXPECT_EQ(t.cells[16][7], 0xF0);
  EXPECT_EQ(t.cells[0][4], 0x00);
}

struct GreyCase {
  uint8_t r, g, b;
  int cellDots;
  int level;
};

TEST(Dither, GreyLevelsFromThePalette) {
  const GreyCase cases[] = {
      {0, 0, 0, 16, 0},         {128, 128, 128, 16, 8},   // (3200 x 16 + 3150) div 6300
      {255, 255, 255, 16, 16},  {255, 255, 255, 49, 49},  // 50 limited to 49
      {255, 0, 0, 49, 15},      // lum 1912: (1912 x 49 + 3150) div 6300
      {0, 0, 255, 64, 7},       // lum 701
      // One dot a cell: printed below lum 3150, white from it on.
      {125, 125, 125, 1, 0},    {126, 126, 126, 1, 1},
  };
  for (const GreyCase& c : cases) {
    uint8_t palette[6] = {c.r, c.g, c.b, 1, 2, 3};
    uint16_t levels[256];
    buildGreyLevels(palette, 1, c.cellDots, levels);
    EXPECT_EQ(levels[0], c.level) << int(c.r) << "," << int(c.g) << "," << int(c.b) << " of " << c.cellDots;
    EXPECT_EQ(levels[1], 0) << "colours past the palette stay 0";
  }
}

}  // namespace
