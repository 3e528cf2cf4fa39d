// The decoder's page: growing it as bands and raster rows arrive, placing the
// columns of a band, and handing finished pages to the sink.
#include <cstring>

#include "print/bit_matrix.h"
#include "print/graphics_modes.h"
#include "print/prn_decoder.h"

namespace {

constexpr uint32_t MaxDots = 65535;
constexpr size_t MaxPageBytes = size_t(64) << 20;

// Makes the page at least width x height dots; false when it would pass the limits.
bool growPage(PrnPageBits& page, uint64_t wantWidth, uint64_t wantHeight) {
  if (wantWidth > MaxDots || wantHeight > MaxDots) return false;
  const uint32_t width = static_cast<uint32_t>(wantWidth), height = static_cast<uint32_t>(wantHeight);
  if (width <= page.width && height <= page.height) return true;
  const uint32_t newWidth = width > page.width ? width : page.width;
  const uint32_t newHeight = height > page.height ? height : page.height;
  const uint32_t newRowBytes = (newWidth + 7) / 8;
  if (size_t(newRowBytes) * newHeight > MaxPageBytes) return false;
  if (newRowBytes != page.rowBytes && page.height > 0) {
    std::vector<uint8_t> wider(size_t(newRowBytes) * newHeight, 0);
    for (uint32_t y = 0; y < page.height; ++y)
      if (page.rowBytes) std::memcpy(wider.data() + size_t(y) * newRowBytes, page.bits.data() + size_t(y) * page.rowBytes, page.rowBytes);
    page.bits.swap(wider);
  } else {
    page.bits.resize(size_t(newRowBytes) * newHeight, 0);
  }
  page.width = newWidth;
  page.height = newHeight;
  page.rowBytes = newRowBytes;
  return true;
}

void finishPage(PrnState& s) {
  if (s.page.hasGraphics && !s.probe) {
    PrnPage view;
    view.bits = s.page.bits.data();
    view.width = s.page.width;
    view.height = s.page.height;
    view.rowBytes = s.page.rowBytes;
    view.hDpi = s.page.hDpi;
    view.vDpi = s.page.vDpi;
    view.number = ++s.pages;
    if (s.sink && !s.sink(view, s.context)) s.stopped = true;
  }
  // The next page starts afresh; its storage is kept for reuse.
  s.page.bits.clear();
  s.page.width = s.page.height = s.page.rowBytes = 0;
  s.page.hDpi = s.page.vDpi = 0;
  s.page.hasGraphics = false;
  s.lineRow = -1;
  s.rasterRow = 0;
}

// The page's resolution is that of its first graphics; a resolution the
// printer does not have makes the command unknown.
bool takeResolution(PrnState& s, uint16_t resolution) {
  uint16_t h = 0, v = 0;
  if (printerDpi(s.printerCode, resolution, h, v) != 0) return false;
  if (!s.page.hasGraphics) {
    s.page.hDpi = h;
    s.page.vDpi = v;
  }
  return true;
}

// The column's pins as one word, top pin in bit pins - 1.
inline uint32_t columnPins(const uint8_t* b, int pins, ColumnCode code) {
  switch (code) {
    case ColumnCode::TopInBit0: return reverseBits(b[0]);
    case ColumnCode::SixBit:
      // Four characters of six bits each; a column without dots comes as four zero bytes.
      return (b[0] & 0x3Fu) << 18 | (b[1] & 0x3Fu) << 12 | (b[2] & 0x3Fu) << 6 | (b[3] & 0x3Fu);
    case ColumnCode::TopInBit7:
    default: {
      uint32_t v = 0;
      for (int k = 0; k < pins / 8; ++k) v = v << 8 | b[k];
      return v;
    }
  }
}

}  // namespace

PrnStep prnFixed(PrnState& s, size_t length, bool opening) {
  if (!prnHave(s, length)) return PrnStep::Truncated;
  s.pos = s.start + length;
  if (opening) prnOpening(s);
  return PrnStep::Ok;
}

bool prnDigits(const PrnState& s, size_t at, int count, uint32_t& value) {
  value = 0;
  for (int i = 0; i < count; ++i) {
    uint8_t c = prnAt(s, at + static_cast<size_t>(i));
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return true;
}

void prnOpening(PrnState& s) {
  if (s.page.hasGraphics) finishPage(s);
}

void prnPageEnd(PrnState& s) { finishPage(s); }

// Past the largest page the position stops growing: the next band is too low anyway.
void prnLineFeed(PrnState& s) {
  if (s.lineRow >= 0 && s.lineRow <= int32_t(MaxDots)) s.lineRow += s.linePins;
}

void prnSkipRows(PrnState& s, uint32_t rows) {
  s.rasterRow = s.rasterRow + rows <= MaxDots + 1 ? s.rasterRow + rows : MaxDots + 1;
}

PrnStep prnBand(PrnState& s, size_t header, uint32_t columns, int pins, ColumnCode code, uint16_t resolution) {
  if (!takeResolution(s, resolution)) return PrnStep::Unknown;
  const size_t columnBytes = code == ColumnCode::SixBit ? 4 : static_cast<size_t>(pins / 8);
  if (s.lineRow < 0) s.lineRow = 0;
  const uint32_t top = static_cast<uint32_t>(s.lineRow);
  if (!growPage(s.page, columns, uint64_t(top) + static_cast<uint32_t>(pins))) return PrnStep::TooLarge;
  // A band without columns moves the paper but prints nothing.
  if (columns) s.page.hasGraphics = true;
  s.linePins = static_cast<uint8_t>(pins);
  // A band cut short keeps the columns that arrived whole.
  const size_t available = s.size - s.start - (header < s.size - s.start ? header : s.size - s.start);
  const uint32_t whole = available / columnBytes < columns ? static_cast<uint32_t>(available / columnBytes) : columns;
  // Eight columns at a time, turned into the eight page bytes of each row they cross.
  const uint8_t* b = s.data + s.start + header;
  const int groups = pins / 8;
  for (uint32_t x0 = 0; x0 < whole; x0 += 8) {
    uint64_t turned[3] = {0, 0, 0};
    for (uint32_t j = 0; j < 8 && x0 + j < whole; ++j, b += columnBytes) {
      const uint32_t v = columnPins(b, pins, code);
      for (int g = 0; g < groups; ++g)
        turned[g] |= uint64_t(v >> (pins - 8 - 8 * g) & 0xFF) << (56 - 8 * j);
    }
    for (int g = 0; g < groups; ++g) {
      if (!turned[g]) continue;
      const uint64_t rows = transpose8(turned[g]);
      for (int i = 0; i < 8; ++i)
        s.page.bits[size_t(top + 8 * g + i) * s.page.rowBytes + x0 / 8] |= static_cast<uint8_t>(rows >> (56 - 8 * i));
    }
  }
  if (whole < columns) return PrnStep::Truncated;
  s.pos = s.start + header + size_t(columns) * columnBytes;
  return PrnStep::Ok;
}

PrnStep prnRasterRow(PrnState& s, size_t header, uint32_t bytes) {
  if (!takeResolution(s, s.rasterResolution)) return PrnStep::Unknown;
  const uint32_t row = s.rasterRow;
  if (!growPage(s.page, uint64_t(bytes) * 8, uint64_t(row) + 1)) return PrnStep::TooLarge;
  if (bytes) s.page.hasGraphics = true;   // an empty row is a blank one
  const size_t available = s.size - s.start - header;
  const size_t n = available < bytes ? available : bytes;
  if (n) std::memcpy(&s.page.bits[size_t(row) * s.page.rowBytes], s.data + s.start + header, n);
  if (n < bytes) return PrnStep::Truncated;
  s.rasterRow = row + 1;
  s.pos = s.start + header + bytes;
  return PrnStep::Ok;
}
