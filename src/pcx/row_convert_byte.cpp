// Row conversions into the byte layout (256-colour mode): one byte a pixel,
// 1-, 2- and 4-bit colours as the first sixteen colour numbers.
#include "pcx/palette.h"
#include "pcx/row_convert_common.h"

namespace {

// Stores the count (<= 8) bytes of x that are left in the row.
inline void storePixels(uint8_t* dest, uint64_t x, uint32_t count) {
  if (count >= 8) store64(dest, x);
  else {
    uint8_t tmp[8];
    store64(tmp, x);
    std::memcpy(dest, tmp, count);
  }
}

// A: pixel = n, its colour number from four planes (missing planes 0).
void bytePlanes(const RowJob& job, uint8_t* row) {
  const FourPlanes s = fourPlanes(job);
  const uint32_t groups = (job.rowBytes + 7) / 8;
  runUnits(groups, safeGroups(s, job.rowBytes / 8), [&](auto checked, uint32_t g) {
    constexpr bool C = decltype(checked)::value;
    storePixels(row + 8 * g, colourNumbers<C>(s, g), job.rowBytes - 8 * g);
  });
}

// B: 0 stays 0, 1 becomes 15.
void byteOneBit(const RowJob& job, uint8_t* row) {
  const SourcePlane src = sourcePlane(job, 0);
  const uint32_t groups = (job.rowBytes + 7) / 8;
  uint32_t safe = job.rowBytes / 8;
  safe = safe < src.avail ? safe : src.avail;
  runUnits(groups, safe, [&](auto checked, uint32_t g) {
    constexpr bool C = decltype(checked)::value;
    storePixels(row + 8 * g, SpreadBits[sourceByte<C>(src, g)] * 15, job.rowBytes - 8 * g);
  });
}

// C: 0, 1, 2, 3 become 0, 3, 5, 15.
struct Quads {
  uint32_t v[256];
  constexpr Quads() : v() {
    constexpr uint8_t Colours[4] = {0, 3, 5, 15};
    for (unsigned b = 0; b < 256; ++b)
      for (int f = 0; f < 4; ++f) v[b] |= uint32_t{Colours[(b >> (6 - 2 * f)) & 3]} << (8 * f);
  }
};
constexpr Quads Quad;

void byteTwoBit(const RowJob& job, uint8_t* row) {
  const SourcePlane src = sourcePlane(job, 0);
  const uint32_t groups = (job.rowBytes + 3) / 4;
  uint32_t safe = job.rowBytes / 4;
  safe = safe < src.avail ? safe : src.avail;
  runUnits(groups, safe, [&](auto checked, uint32_t g) {
    constexpr bool C = decltype(checked)::value;
    const uint32_t q = Quad.v[sourceByte<C>(src, g)];
    const uint32_t left = job.rowBytes - 4 * g;
    if (left >= 4) std::memcpy(row + 4 * g, &q, 4);
    else {
      uint8_t tmp[4];
      std::memcpy(tmp, &q, 4);
      std::memcpy(row + 4 * g, tmp, left);
    }
  });
}

// D: a copy of the first rowBytes bytes.
void byteCopy(const RowJob& job, uint8_t* row) { copyPlane(sourcePlane(job, 0), row, job.rowBytes); }

}  // namespace

const RowConvert ByteRowConverts[5] = {bytePlanes, byteOneBit, byteTwoBit, byteCopy, convertCopyE};
