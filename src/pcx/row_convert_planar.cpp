// Row conversions into the planar layout (16-colour modes): plane k of a buffer
// row holds bit k of each pixel's colour number.
#include "image/palette.h"
#include "pcx/row_convert_common.h"

namespace {

// Planes of the row that fit in rowBytes (normally bufferPlanes).
int rowPlanes(const RowJob& job) {
  if (job.planeRowBytes == 0) return 0;
  uint32_t fit = job.rowBytes / job.planeRowBytes;
  uint32_t n = job.bufferPlanes < fit ? job.bufferPlanes : fit;
  return static_cast<int>(n < 4 ? n : 4);
}

uint8_t* planeOf(const RowJob& job, uint8_t* row, int k) {
  return row + static_cast<uint32_t>(k) * job.planeRowBytes;
}

// Zeros every byte of the row after the first `planes` planes.
void clearAfter(const RowJob& job, uint8_t* row, int planes) {
  const uint32_t used = static_cast<uint32_t>(planes) * job.planeRowBytes;
  if (used < job.rowBytes) std::memset(row + used, 0, job.rowBytes - used);
}

void fillPlanes(const RowJob& job, uint8_t* row, int planes) {
  const uint8_t mask = rowEndMask(job.width);
  if (mask == 0 || job.planeRowBytes == 0) return;
  for (int k = 0; k < planes; ++k) planeOf(job, row, k)[job.planeRowBytes - 1] |= mask;
}

// 2-bit pixels of a byte: the bit-0 (or bit-1) of each field as a nibble, leftmost high.
struct FieldBits {
  uint8_t low[256];
  uint8_t high[256];
  constexpr FieldBits() : low(), high() {
    for (unsigned b = 0; b < 256; ++b)
      for (int f = 0; f < 4; ++f) {
        const unsigned v = (b >> (6 - 2 * f)) & 3;
        low[b] = static_cast<uint8_t>(low[b] | (v & 1) << (3 - f));
        high[b] = static_cast<uint8_t>(high[b] | (v >> 1) << (3 - f));
      }
  }
};
constexpr FieldBits Fields;

// A, B: plane k is the first planeRowBytes bytes of decoded plane k.
void planarCopy(const RowJob& job, uint8_t* row) {
  const int planes = rowPlanes(job);
  for (int k = 0; k < planes; ++k) copyPlane(sourcePlane(job, k), planeOf(job, row, k), job.planeRowBytes);
  clearAfter(job, row, planes);
  fillPlanes(job, row, planes - 1);
}

// C: bit 0 of each pixel to plane 0, bit 1 to plane 1; further planes stay 0.
void planarTwoBit(const RowJob& job, uint8_t* row) {
  const int planes = rowPlanes(job) < 2 ? rowPlanes(job) : 2;
  const SourcePlane src = sourcePlane(job, 0);
  uint8_t* p0 = planeOf(job, row, 0);
  uint8_t* p1 = planeOf(job, row, 1);
  if (planes == 2) {
    runUnits(job.planeRowBytes, safeUnits(src, 2, job.planeRowBytes), [&](auto checked, uint32_t j) {
      constexpr bool C = decltype(checked)::value;
      const uint8_t a = sourceByte<C>(src, 2 * j), b = sourceByte<C>(src, 2 * j + 1);
      p0[j] = static_cast<uint8_t>(Fields.low[a] << 4 | Fields.low[b]);
      p1[j] = static_cast<uint8_t>(Fields.high[a] << 4 | Fields.high[b]);
    });
  } else if (planes == 1) {
    runUnits(job.planeRowBytes, safeUnits(src, 2, job.planeRowBytes), [&](auto checked, uint32_t j) {
      constexpr bool C = decltype(checked)::value;
      p0[j] = static_cast<uint8_t>(Fields.low[sourceByte<C>(src, 2 * j)] << 4 |
                                   Fields.low[sourceByte<C>(src, 2 * j + 1)]);
    });
  }
  clearAfter(job, row, planes);
  fillPlanes(job, row, planes);
}

// D: c = colourMap[v]; bit k of c to plane k.
void planarMapped(const RowJob& job, uint8_t* row) {
  const int planes = rowPlanes(job);
  const SourcePlane src = sourcePlane(job, 0);
  uint8_t* p[4] = {planeOf(job, row, 0), planeOf(job, row, 1), planeOf(job, row, 2), planeOf(job, row, 3)};
  const uint32_t units = job.planeRowBytes;
  if (planes == 4) {
    runUnits(units, safeUnits(src, 8, units), [&](auto checked, uint32_t j) {
      constexpr bool C = decltype(checked)::value;
      uint64_t x = 0;
      for (int i = 0; i < 8; ++i)
        x |= uint64_t{colourMap[sourceByte<C>(src, 8 * j + static_cast<uint32_t>(i))]} << (8 * i);
      p[0][j] = gatherBit(x, 0);
      p[1][j] = gatherBit(x, 1);
      p[2][j] = gatherBit(x, 2);
      p[3][j] = gatherBit(x, 3);
    });
  } else {
    runUnits(units, safeUnits(src, 8, units), [&](auto checked, uint32_t j) {
      constexpr bool C = decltype(checked)::value;
      uint64_t x = 0;
      for (int i = 0; i < 8; ++i)
        x |= uint64_t{colourMap[sourceByte<C>(src, 8 * j + static_cast<uint32_t>(i))]} << (8 * i);
      for (int k = 0; k < planes; ++k) p[k][j] = gatherBit(x, k);
    });
  }
  clearAfter(job, row, planes);
  fillPlanes(job, row, planes < 3 ? planes : 3);
}

}  // namespace

const RowConvert PlanarRowConverts[5] = {planarCopy, planarCopy, planarTwoBit, planarMapped,
                                         convertCopyE};
