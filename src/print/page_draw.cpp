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

// The destination bytes first .. last of page row py when they lie side by
// side in memory (one cell, or one 16 KB page), nullptr when they do not.
inline uint8_t* rowRun(uint32_t first, uint32_t last, uint32_t py) {
  if (page.memoryKind == MemoryExpanded) {
    uint32_t offset = py * page.pageRowBytes + first;
    if ((offset & (ExpandedPageBytes - 1)) + (last - first) >= ExpandedPageBytes) return nullptr;
    return expandedByte(offset);
  }
  if (first / 8 != last / 8) return nullptr;
  return pageByteForWriting(first * 8, py);
}

// Where the rows of a bitmap land when all of them lie in one cell or one
// 16 KB page: the first row's first byte and the step to the next row;
// nullptr when they do not (or the cell cannot be had).
inline uint8_t* blockRun(uint32_t first, uint32_t last, uint32_t y, uint32_t rows, uint32_t& step) {
  if (page.memoryKind == MemoryExpanded) {
    const uint32_t start = y * page.pageRowBytes + first;
    const uint32_t end = (y + rows - 1) * page.pageRowBytes + last;
    step = page.pageRowBytes;
    return (start >> 14) == (end >> 14) ? expandedByte(start) : nullptr;
  }
  step = 8;
  if (first / 8 != last / 8 || y / CellDots != (y + rows - 1) / CellDots) return nullptr;
  return pageByteForWriting(first * 8, y);
}

template <uint16_t Mode>
inline uint8_t combineIn(uint8_t dest, uint8_t bits, uint8_t mask) {
  return combine(dest, bits, mask, Mode);
}

// A narrow bitmap (at most 8 dots, so at most two destination bytes a row):
// the print job's dither cells. The destination is found once for the whole
// bitmap when it can be; a bitmap across a cell or a 16 KB page edge finds it
// row by row, and a row across one goes the long way.
template <uint16_t Mode>
void putNarrowRows(uint32_t x, uint32_t y, const uint8_t* row, uint32_t width, uint32_t rows, size_t stride) {
  const uint32_t shift = x % 8;
  const uint32_t first = x / 8, last = (x + width - 1) / 8;
  const uint8_t keep = static_cast<uint8_t>(0xFF << (8 - width));   // the row's own bits
  const uint8_t tailMask = static_cast<uint8_t>(0xFF << (7 - (x + width - 1) % 8));
  const uint8_t firstMask = static_cast<uint8_t>(first == last ? (0xFF >> shift) & tailMask : 0xFF >> shift);
  uint32_t step = 0;
  uint8_t* block = blockRun(first, last, y, rows, step);
  for (uint32_t r = 0; r < rows; ++r, row += stride) {
    uint8_t* dest = block ? block + r * step : rowRun(first, last, y + r);
    if (!dest) {
      if (page.memoryKind == MemoryConventional && first / 8 == last / 8) continue;   // no room for the cell
      putBitmapRow(x, y + r, row, width, Mode);
      continue;
    }
    const uint32_t bits = static_cast<uint32_t>(row[0] & keep) << (8 - shift);
    dest[0] = combineIn<Mode>(dest[0], static_cast<uint8_t>(bits >> 8), firstMask);
    if (first != last) dest[1] = combineIn<Mode>(dest[1], static_cast<uint8_t>(bits), tailMask);
  }
}

template <uint16_t Mode>
void putPortraitRows(uint32_t x, uint32_t y, const uint8_t* row, uint32_t width, uint32_t rows, size_t stride) {
  if (width <= 8) {
    putNarrowRows<Mode>(x, y, row, width, rows, stride);
    return;
  }
  for (uint32_t r = 0; r < rows; ++r, row += stride) putBitmapRow(x, y + r, row, width, Mode);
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
  if (page.orientation == OrientationLandscape) {
    for (uint32_t r = 0; r < rows; ++r, row += stride)
      putBitmapTurned(static_cast<uint32_t>(x), static_cast<uint32_t>(y) + r, row, width, writeMode);
    return;
  }
  // One copy of the row loop per write mode, so the combination is not chosen again for every byte.
  const uint32_t px = static_cast<uint32_t>(x), py = static_cast<uint32_t>(y);
  switch (writeMode) {
    case WriteCopy: putPortraitRows<WriteCopy>(px, py, row, width, rows, stride); break;
    case WriteXor: putPortraitRows<WriteXor>(px, py, row, width, rows, stride); break;
    case WriteOr: putPortraitRows<WriteOr>(px, py, row, width, rows, stride); break;
    case WriteAnd: putPortraitRows<WriteAnd>(px, py, row, width, rows, stride); break;
    default: putPortraitRows<WriteInvertedCopy>(px, py, row, width, rows, stride); break;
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
