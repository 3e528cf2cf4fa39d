// Row conversions into the 2-bit CGA layout (4-colour mode): four pixels a byte,
// each the grey level its colour maps to; the row end becomes colour 3.
#include "pcx/palette.h"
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
void cgaPlanes(const RowJob& job, uint8_t* row) {
  const SourcePlane s[4] = {sourcePlane(job, 0), sourcePlane(job, 1), sourcePlane(job, 2),
                            sourcePlane(job, 3)};
  uint32_t safe = job.rowBytes;
  for (const SourcePlane& p : s)
    if (p.bytes != nullptr) {
      const uint32_t n = p.avail * 2;
      safe = safe < n ? safe : n;
    }
  runUnits(job.rowBytes, safe, [&](auto checked, uint32_t j) {
    constexpr bool C = decltype(checked)::value;
    const int shift = (j & 1) ? 0 : 4;  // this byte's four pixels: a nibble of each plane
    uint8_t out = 0;
    unsigned bits[4];
    for (int k = 0; k < 4; ++k) bits[k] = s[k].bytes ? (sourceByte<C>(s[k], j / 2) >> shift) & 15 : 0;
    for (int f = 0; f < 4; ++f) {
      const unsigned b = 3 - f;
      const unsigned n = ((bits[0] >> b) & 1) | ((bits[1] >> b) & 1) << 1 | ((bits[2] >> b) & 1) << 2 |
                         ((bits[3] >> b) & 1) << 3;
      out = static_cast<uint8_t>(out | (colourMap[n] & FieldMask[f]));
    }
    row[j] = out;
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
