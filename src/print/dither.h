// Grey levels and ordered dither cells of the print job: each picture pixel
// becomes a cell of up to 8 x 8 printer dots whose dots turn white one by one,
// in a fixed order, as the pixel's grey level rises.
#pragma once
#include <cstdint>

constexpr int CellSideMax = 8;
constexpr int CellRowRoom = 10;                    // rows a cell bitmap has room for
constexpr int DitherCellBytes = 4 + CellRowRoom;   // width - 1, height - 1 (16-bit each), rows
constexpr int DitherLevelMax = CellSideMax * CellSideMax;
constexpr uint8_t DitherFree = 255;

struct DitherTables {
  int cellWidth = 1, cellHeight = 1;   // dots of a cell across and down the page's logical axes
  int cellDots = 1;                    // cellWidth x cellHeight; levels run 0 (black) .. cellDots (white)
  uint16_t greyLevels[256] = {};       // level of each colour number
  // order[r][c]: the dot at row r, column c is white at every level above it.
  uint8_t order[CellSideMax][CellSideMax] = {};
  // cells[v]: the putBitmap pattern of level v, a 1 bit a white dot.
  uint8_t cells[DitherLevelMax + 1][DitherCellBytes] = {};
  // The printed (0) dots of each pattern as column x 16 + row, column by
  // column: the dots one landscape page row gets lie next to each other.
  uint8_t printedCount[DitherLevelMax + 1] = {};
  uint8_t printed[DitherLevelMax + 1][DitherLevelMax] = {};
};

// levels[c] for the colours 0 .. colours - 1 of an 8-bit RGB palette; the rest are 0.
void buildGreyLevels(const uint8_t* palette, int colours, int cellDots, uint16_t levels[256]);
void buildDitherOrder(int cellWidth, int cellHeight, uint8_t order[CellSideMax][CellSideMax]);
// Every table for a cell size (each side limited to 1 .. 8) and a palette.
void buildDitherTables(DitherTables& t, int cellWidth, int cellHeight, const uint8_t* palette, int colours);
