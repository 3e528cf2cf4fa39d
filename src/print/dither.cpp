// Building the grey levels, the dot order of a cell and the cell patterns.
#include "print/dither.h"

#include <algorithm>
#include <cstring>

void buildGreyLevels(const uint8_t* palette, int colours, int cellDots, uint16_t levels[256]) {
  std::fill(levels, levels + 256, uint16_t{0});
  colours = std::clamp(colours, 0, 256);
  for (int c = 0; c < colours; ++c) {
    const uint8_t* rgb = palette + 3 * c;
    int32_t lum = (30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2]) / 4;   // 0 .. 6375
    int32_t level = (lum * cellDots + 3150) / 6300;
    levels[c] = static_cast<uint16_t>(std::min(level, int32_t{cellDots}));
  }
}

// The dots are numbered by stepping through the cell in two strides, so that
// the white dots of a level spread over the cell instead of bunching up; when
// both strides land on numbered dots the walk moves one dot along the cell's
// longer side and tries again.
void buildDitherOrder(int cellWidth, int cellHeight, uint8_t order[CellSideMax][CellSideMax]) {
  std::memset(order, DitherFree, CellSideMax * CellSideMax);
  const int w = std::clamp(cellWidth, 1, CellSideMax), h = std::clamp(cellHeight, 1, CellSideMax);
  int dr1 = 0, dc1 = 0, dr2 = 0, dc2 = 0;
  if (h > w) {
    dr1 = std::max(2, h / 2);
    dc1 = dr1 / 2;
    dr2 = dc1;
    dc2 = dr2 / 2;
  } else {
    dc1 = std::max(2, w / 2);
    dr1 = dc1 / 2;
    dc2 = dr1;
    dr2 = dc2 / 2;
  }
  int r = 0, c = 0;
  auto move = [&](int dr, int dc) {
    r = (r + dr) % h;
    c = (c + dc) % w;
  };
  for (int n = 0; n < w * h; ++n) {
    // Every free dot is reached within w x h moves along the longer side; the
    // bound only guards the walk, the scan after it never runs for sizes 1 .. 8.
    bool written = false;
    for (int tries = 0; tries < 4 * CellSideMax * CellSideMax && !written; ++tries) {
      if (order[r][c] == DitherFree) { written = true; break; }
      move(dr1, dc1);
      if (order[r][c] == DitherFree) { written = true; break; }
      move(dr2, dc2);
      if (order[r][c] == DitherFree) { written = true; break; }
      if (h > w) move(1, 0);
      else move(0, 1);
    }
    for (int i = 0; i < w * h && !written; ++i) {
      r = i / w;
      c = i % w;
      written = order[r][c] == DitherFree;
    }
    order[r][c] = static_cast<uint8_t>(n);
  }
}

void buildDitherTables(DitherTables& t, int cellWidth, int cellHeight, const uint8_t* palette, int colours) {
  t.cellWidth = std::clamp(cellWidth, 1, CellSideMax);
  t.cellHeight = std::clamp(cellHeight, 1, CellSideMax);
  t.cellDots = t.cellWidth * t.cellHeight;
  buildGreyLevels(palette, colours, t.cellDots, t.greyLevels);
  buildDitherOrder(t.cellWidth, t.cellHeight, t.order);
  for (int v = 0; v <= DitherLevelMax; ++v) {
    uint8_t* cell = t.cells[v];
    std::memset(cell, 0, DitherCellBytes);
    cell[0] = static_cast<uint8_t>(t.cellWidth - 1);
    cell[2] = static_cast<uint8_t>(t.cellHeight - 1);
    t.printedCount[v] = 0;
    if (v > t.cellDots) continue;
    for (int r = 0; r < t.cellHeight; ++r)
      for (int c = 0; c < t.cellWidth; ++c)
        if (t.order[r][c] < v) cell[4 + r] = static_cast<uint8_t>(cell[4 + r] | (0x80 >> c));
    for (int c = 0; c < t.cellWidth; ++c)
      for (int r = 0; r < t.cellHeight; ++r)
        if (!(cell[4 + r] & (0x80 >> c))) t.printed[v][t.printedCount[v]++] = static_cast<uint8_t>(c << 4 | r);
  }
}
