// Row conversions into the 1-bit layouts (2-colour modes): a pixel is 1 when its
// colour maps to FFh (white), and the row end is filled with ones.
#include "pcx/palette.h"
#include "pcx/row_convert_common.h"

namespace {

void fillEnd(const RowJob& job, uint8_t* row) {
  if (job.rowBytes) row[job.rowBytes - 1] |= rowEndMask(job.width);
}

// 1 exactly when the map byte is FFh.
inline uint64_t isWhite(uint8_t m) { return (m + 1u) >> 8; }

// A: n from four planes (planes the file lacks count 0).
void monoPlanes(const RowJob& job, uint8_t* row) {
  const FourPlanes s = fourPlanes(job);
  runUnits(job.rowBytes, safeGroups(s, job.rowBytes), [&](auto checked, uint32_t j) {
    constexpr bool C = decltype(checked)::value;
    const uint64_t n = colourNumbers<C>(s, j);
    uint64_t white = 0;  // byte i = 1 when pixel i maps to FFh
    for (int i = 0; i < 8; ++i) white |= isWhite(colourMap[(n >> (8 * i)) & 0xFF]) << (8 * i);
    row[j] = gatherBit(white, 0);
  });
  fillEnd(job, row);
}

// B, E: a copy of the first rowBytes bytes.
void monoCopy(const RowJob& job, uint8_t* row) {
  if (job.rowBytes == 0) return;
  copyPlane(sourcePlane(job, 0), row, job.rowBytes);
  fillEnd(job, row);
}

// C: pixel = bit 1 of the 2-bit value.
struct HighBits {
  uint8_t v[256];
  constexpr HighBits() : v() {
    for (unsigned b = 0; b < 256; ++b)
      for (int f = 0; f < 4; ++f) v[b] = static_cast<uint8_t>(v[b] | ((b >> (7 - 2 * f)) & 1) << (3 - f));
  }
};
constexpr HighBits High;

void monoTwoBit(const RowJob& job, uint8_t* row) {
  const SourcePlane src = sourcePlane(job, 0);
  runUnits(job.rowBytes, safeUnits(src, 2, job.rowBytes), [&](auto checked, uint32_t j) {
    constexpr bool C = decltype(checked)::value;
    row[j] = static_cast<uint8_t>(High.v[sourceByte<C>(src, 2 * j)] << 4 | High.v[sourceByte<C>(src, 2 * j + 1)]);
  });
  fillEnd(job, row);
}

// D: pixel = 1 when colourMap[v] = FFh.
void monoMapped(const RowJob& job, uint8_t* row) {
  const SourcePlane src = sourcePlane(job, 0);
  runUnits(job.rowBytes, safeUnits(src, 8, job.rowBytes), [&](auto checked, uint32_t j) {
    constexpr bool C = decltype(checked)::value;
    unsigned out = 0;
    for (uint32_t i = 0; i < 8; ++i) out = out << 1 | static_cast<unsigned>(isWhite(colourMap[sourceByte<C>(src, 8 * j + i)]));
    row[j] = static_cast<uint8_t>(out);
  });
  fillEnd(job, row);
}

}  // namespace

const RowConvert MonoRowConverts[5] = {monoPlanes, monoCopy, monoTwoBit, monoMapped, monoCopy};
