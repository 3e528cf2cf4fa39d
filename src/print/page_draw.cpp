// Drawing into the page image: single dots through the orientation mapping,
// one-bit bitmaps with five write modes, and reading page bytes back.
#include "print/page_state.h"

namespace {

// Physical dot of a logical one: the logical x axis of a landscape page runs
// down the paper, the logical y axis from the right edge to the left.
inline void toPhysical(uint32_t x, uint32_t y, uint32_t& px, uint32_t& py) {
  if (page.orientation == OrientationLandscape) {
    px = page.pageColumns - 1u - y;
    py = x;
  } else {
    px = x;
    py = y;
  }
}

// Combines the source bits `bits` into `dest` where `mask` has a 1.
inline uint8_t combine(uint8_t dest, uint8_t bits, uint8_t mask, uint16_t mode) {
  switch (mode) {
    case WriteCopy: return static_cast<uint8_t>((dest & ~mask) | (bits & mask));
    case WriteXor: return static_cast<uint8_t>(dest ^ (bits & mask));
    case WriteOr: return static_cast<uint8_t>(dest | (bits & mask));
    case WriteAnd: return static_cast<uint8_t>(dest & ~(mask & ~bits));
    default: return static_cast<uint8_t>((dest & ~mask) | (~bits & mask));
  }
}

// Source byte k of a row, with the bits after the row's last pixel masked off
// so that stray bits there cannot change dots.
inline uint8_t sourceByte(const uint8_t* row, uint32_t k, uint32_t rowBytes, uint32_t width) {
  if (k >= rowBytes) return 0;
  uint8_t b = row[k];
  if (k == rowBytes - 1 && width % 8) b &= static_cast<uint8_t>(0xFF << (8 - width % 8));
  return b;
}

void putBitmapRow(uint32_t x, uint32_t py, const uint8_t* row, uint32_t width, uint16_t mode) {
  uint32_t rowBytes = (width + 7) / 8;
  uint32_t shift = x % 8;
  uint32_t first = x / 8, last = (x + width - 1) / 8;
  uint32_t lastDot = (x + width - 1) % 8;
  for (uint32_t k = 0; first + k <= last; ++k) {
    uint32_t carried = k ? sourceByte(row, k - 1, rowBytes, width) : 0;
    uint8_t bits = static_cast<uint8_t>(((carried << 8) | sourceByte(row, k, rowBytes, width)) >> shift);
    uint8_t mask = 0xFF;
    if (k == 0) mask = static_cast<uint8_t>(mask >> shift);
    if (first + k == last) mask &= static_cast<uint8_t>(0xFF << (7 - lastDot));
    uint8_t* dest = pageByteForWriting((first + k) * 8, py);
    if (dest) *dest = combine(*dest, bits, mask, mode);
  }
}

// A landscape page turns the bitmap with the page: each of its dots lands
// where putDot would put it.
void putBitmapTurned(uint32_t x, uint32_t y, const uint8_t* row, uint32_t width, uint16_t mode) {
  for (uint32_t c = 0; c < width; ++c) {
    uint8_t bit = (row[c / 8] >> (7 - c % 8)) & 1 ? 0x80 : 0x00;
    uint32_t px = 0, py = 0;
    toPhysical(x + c, y, px, py);
    uint8_t mask = static_cast<uint8_t>(0x80 >> (px % 8));
    uint8_t* dest = pageByteForWriting(px, py);
    if (dest) *dest = combine(*dest, bit ? mask : 0, mask, mode);
  }
}

}  // namespace

void putDot(int16_t x, int16_t y, int16_t colour) {
  if (!page.isOpen) {
    page.errorCode = PgNotInitialized;
    return;
  }
  if (x < 0 || y < 0 || x > page.pageLastX || y > page.pageLastY) return;
  uint32_t px = 0, py = 0;
  toPhysical(static_cast<uint32_t>(x), static_cast<uint32_t>(y), px, py);
  uint8_t* dest = pageByteForWriting(px, py);
  if (!dest) return;
  uint8_t bit = static_cast<uint8_t>(0x80 >> (px % 8));
  if (colour) *dest |= bit;
  else *dest &= static_cast<uint8_t>(~bit);
}

void putBitmap(int16_t x, int16_t y, const uint8_t* bitmap, uint16_t writeMode) {
  if (!page.isOpen) {
    page.errorCode = PgNotInitialized;
    return;
  }
  if (writeMode > WriteInvertedCopy || !bitmap) return;
  uint32_t width = (bitmap[0] | bitmap[1] << 8) + 1u;
  uint32_t height = (bitmap[2] | bitmap[3] << 8) + 1u;
  if (x < 0 || y < 0 || x > page.pageLastX || y > page.pageLastY) return;
  if (x + width - 1 > page.pageLastX) return;            // no clipping across
  uint32_t rows = height;
  if (y + rows - 1 > page.pageLastY) rows = page.pageLastY - static_cast<uint32_t>(y) + 1;
  const uint8_t* row = bitmap + 4;
  size_t stride = static_cast<size_t>(page.sourcePlanes) * ((width + 7) / 8);
  for (uint32_t r = 0; r < rows; ++r, row += stride) {
    if (page.orientation == OrientationLandscape)
      putBitmapTurned(static_cast<uint32_t>(x), static_cast<uint32_t>(y) + r, row, width, writeMode);
    else
      putBitmapRow(static_cast<uint32_t>(x), static_cast<uint32_t>(y) + r, row, width, writeMode);
  }
}

uint8_t readPageByte(uint16_t px, uint16_t py) {
  if (!page.isOpen) return 0;
  if (page.memoryKind == MemoryExpanded) {
    if (py >= page.pageRows || px / 8u >= page.pageRowBytes) return 0;
    return *expandedByte(static_cast<uint32_t>(py) * page.pageRowBytes + px / 8u);
  }
  // Rows and columns past the cell table read as blank (a 24-pin band may run past it).
  if (py >= CellDots * CellTableSide || px >= CellDots * CellTableSide) return 0;
  uint8_t* cell = cellAt(py / CellDots, px / CellDots);
  return cell ? *cellByte(cell, px, py) : 0;
}
