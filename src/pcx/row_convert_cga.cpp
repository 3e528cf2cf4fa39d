// Row conversions into the 2-bit CGA layout (4-colour mode): four pixels a byte,
// each the grey level its colour maps to; the row end becomes colour 3.
#include "image/palette.h"
#include "pcx/row_convert_common.h"

namespace {

constexpr uint8_t FieldMask[4] = {0xC0, 0x30, 0x0C, 0x03};

// A-D: the last two bytes as a big-endian word ORed with FFFFh >> 2q.
void fillEnd(const RowJob& job, uint8_t* row) {
  const unsigned q = job.width % 8u;
  if (q == 0 || job.rowBytes == 0) return;
  const unsigned mask = 0xFFFFu >> (2 * q);
  if (job.rowBytes >= 2) row[job.rowBytes - 2] |= static_cast<uint8_t>(mask >> 8);
  row[job.rowBytes - 1] |= static_cast<uint8_t>(mask);
}

// Nibble of 1-bit pixels -> byte of 2-bit pixels, 1 becoming 3.
struct Doubled {
  uint8_t v[16];
  constexpr Doubled() : v() {
    for (unsigned n = 0; n < 16; ++n)
      for (int f = 0; f < 4; ++f)
        if (n & (8u >> f)) v[n] = static_cast<uint8_t>(v[n] | FieldMask[f]);
  }
};
constexpr Doubled Double;

// A: pixel = the level in colourMap[n], n from four planes (missing planes 0).
// One source byte of each plane gives eight pixels, two buffer bytes.
void cgaPlanes(const RowJob& job, uint8_t* row) {
  const FourPlanes s = fourPlanes(job);
  const uint32_t groups = (job.rowBytes + 1) / 2;
  runUnits(groups, safeGroups(s, job.rowBytes / 2), [&](auto checked, uint32_t g) {
    constexpr bool C = decltype(checked)::value;
    const uint64_t n = colourNumbers<C>(s, g);
    auto level = [&](int i, uint8_t mask) { return colourMap[(n >> (8 * i)) & 0xFF] & mask; };
    row[2 * g] = static_cast<uint8_t>(level(0, 0xC0) | level(1, 0x30) | level(2, 0x0C) | level(3, 0x03));
    if (C && 2 * g + 1 >= job.rowBytes) return;
    row[2 * g + 1] = static_cast<uint8_t>(level(4, 0xC0) | level(5, 0x30) | level(6, 0x0C) | level(7, 0x03));
  });
  fillEnd(job, row);
}

// B: 0 stays 0, 1 becomes 3.
void cgaOneBit(const RowJob& job, uint8_t* row) {
  const SourcePlane src = sourcePlane(job, 0);
  const uint32_t safe = src.avail * 2;
  runUnits(job.rowBytes, safe, [&](auto checked, uint32_t j) {
    constexpr bool C = decltype(checked)::value;
    const uint8_t b = sourceByte<C>(src, j / 2);
    row[j] = Double.v[(j & 1) ? (b & 15) : (b >> 4)];
  });
  fillEnd(job, row);
}

// C: a copy of the first rowBytes bytes.
void cgaCopy(const RowJob& job, uint8_t* row) {
  if (job.rowBytes == 0) return;
  copyPlane(sourcePlane(job, 0), row, job.rowBytes);
  fillEnd(job, row);
}

// D: pixel = the level in colourMap[v].
void cgaMapped(const RowJob& job, uint8_t* row) {
  const SourcePlane src = sourcePlane(job, 0);
  runUnits(job.rowBytes, safeUnits(src, 4, job.rowBytes), [&](auto checked, uint32_t j) {
    constexpr bool C = decltype(checked)::value;
    const uint32_t i = 4 * j;
    row[j] = static_cast<uint8_t>((colourMap[sourceByte<C>(src, i)] & 0xC0) |
                                  (colourMap[sourceByte<C>(src, i + 1)] & 0x30) |
                                  (colourMap[sourceByte<C>(src, i + 2)] & 0x0C) |
                                  (colourMap[sourceByte<C>(src, i + 3)] & 0x03));
  });
  fillEnd(job, row);
}

}  // namespace

const RowConvert CgaRowConverts[5] = {cgaPlanes, cgaOneBit, cgaCopy, cgaMapped, convertCopyE};
