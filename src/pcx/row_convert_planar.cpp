// Row conversions into the planar layout (16-colour modes): plane k of a buffer
// row holds bit k of each pixel's colour number.
#include "image/palette.h"
#include "pcx/row_convert_common.h"
#include "pcx/row_convert_sliced.h"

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

// Clears the bits of each plane's last byte right of the picture, which the
// conversion filled from the line's padding pixels.
void clearPastWidth(const RowJob& job, uint8_t* row, int planes) {
  const uint8_t mask = rowEndMask(job.width);
  if (mask == 0 || job.planeRowBytes == 0) return;
  for (int k = 0; k < planes; ++k) planeOf(job, row, k)[job.planeRowBytes - 1] &= static_cast<uint8_t>(~mask);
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

// C: bit 0 of each pixel to plane 0, bit 1 to plane 1, for the picture's own
// pixels only; further planes stay 0.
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
  clearPastWidth(job, row, planes);
  clearAfter(job, row, planes);
  fillPlanes(job, row, planes);
}

// The map in two forms, rebuilt when it has changed since the last row: for the
// pixel at position i of an 8-pixel group, bit k of colourMap[v] at bit
// 8k + 7 - i, so that the words of a group's eight pixels, ORed, hold the byte
// of plane k in byte k; and bit-sliced for byte shuffles.
struct MapPlaneBits {
  uint32_t bits[8][256] = {};
  SlicedMap sliced;
  uint8_t builtFrom[256] = {};
  bool built = false;
};
MapPlaneBits mapBits;

const MapPlaneBits& planeBitsOfMap() {
  if (!mapBits.built || std::memcmp(mapBits.builtFrom, colourMap, sizeof mapBits.builtFrom) != 0) {
    for (int v = 0; v < 256; ++v) {
      const uint32_t c = colourMap[v];
      const uint32_t spread = (c & 1) | (c & 2) << 7 | (c & 4) << 14 | (c & 8) << 21;
      for (int i = 0; i < 8; ++i) mapBits.bits[i][v] = spread << (7 - i);
    }
    buildSlicedMap(colourMap, mapBits.sliced);
    std::memcpy(mapBits.builtFrom, colourMap, sizeof mapBits.builtFrom);
    mapBits.built = true;
  }
  return mapBits;
}

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
// 16 pixels at a time: the same kernel, with AVX's encoding where there is one.
const auto narrowSteps = __builtin_cpu_supports("avx") ? slicedStepsAvx : slicedStepsSsse3;
#endif

// D: c = colourMap[v]; bit k of c to plane k, for the picture's own pixels only:
// the line's padding pixels would otherwise reach the last plane, which the
// row-end fill leaves alone.
void planarMapped(const RowJob& job, uint8_t* row) {
  const int planes = rowPlanes(job);
  const SourcePlane src = sourcePlane(job, 0);
  uint8_t* p[4] = {planeOf(job, row, 0), planeOf(job, row, 1), planeOf(job, row, 2), planeOf(job, row, 3)};
  const uint32_t groups = job.planeRowBytes;
  const uint32_t width = job.width < groups * 8u ? job.width : groups * 8u;
  const uint32_t whole = planes == 4 ? safeUnits(src, 8, width / 8) : 0;
  const MapPlaneBits& map = planeBitsOfMap();
  const auto& bits = map.bits;
  uint32_t j = 0;
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
  if (convertRowsWithShuffles && whole >= SliceStep / 8) {
    const uint32_t steps = whole / (SliceStep / 8);
    (convertRowsWithWideShuffles ? slicedStepsAvx2 : narrowSteps)(src.bytes, p, steps, map.sliced);
    j = steps * (SliceStep / 8);
  }
#endif
  if (j < whole) {
    uint8_t* __restrict p0 = p[0];
    uint8_t* __restrict p1 = p[1];
    uint8_t* __restrict p2 = p[2];
    uint8_t* __restrict p3 = p[3];
    const uint8_t* __restrict s = src.bytes + 8 * j;
    // Two groups a step, each a tree of ORs of one table word a pixel: the
    // lookups of one group do not wait for each other.
    auto group = [&](const uint8_t* g) {
      return ((bits[0][g[0]] | bits[1][g[1]]) | (bits[2][g[2]] | bits[3][g[3]])) |
             ((bits[4][g[4]] | bits[5][g[5]]) | (bits[6][g[6]] | bits[7][g[7]]));
    };
    for (; j + 2 <= whole; j += 2, s += 16) {
      const uint32_t a = group(s), b = group(s + 8);
      const uint32_t lo = (a & 0x00FF00FFu) | (b & 0x00FF00FFu) << 8;   // planes 0 and 2
      const uint32_t hi = (a >> 8 & 0x00FF00FFu) | (b >> 8 & 0x00FF00FFu) << 8;   // planes 1 and 3
      const uint16_t w0 = uint16_t(lo), w1 = uint16_t(hi), w2 = uint16_t(lo >> 16), w3 = uint16_t(hi >> 16);
      std::memcpy(p0 + j, &w0, 2);
      std::memcpy(p1 + j, &w1, 2);
      std::memcpy(p2 + j, &w2, 2);
      std::memcpy(p3 + j, &w3, 2);
    }
    for (; j < whole; ++j, s += 8) {
      const uint32_t acc = group(s);
      p0[j] = static_cast<uint8_t>(acc);
      p1[j] = static_cast<uint8_t>(acc >> 8);
      p2[j] = static_cast<uint8_t>(acc >> 16);
      p3[j] = static_cast<uint8_t>(acc >> 24);
    }
  }
  for (; j < groups; ++j) {
    uint32_t acc = 0;
    for (uint32_t i = 0; i < 8 && 8 * j + i < width; ++i) acc |= bits[i][sourceByte<true>(src, 8 * j + i)];
    for (int k = 0; k < planes; ++k) p[k][j] = static_cast<uint8_t>(acc >> (8 * k));
  }
  clearAfter(job, row, planes);
  fillPlanes(job, row, planes < 3 ? planes : 3);
}

}  // namespace

void buildSlicedMap(const uint8_t map[256], SlicedMap& t) {
  for (int k = 0; k < 4; ++k)
    for (int lo = 0; lo < 16; ++lo) {
      unsigned a = 0, b = 0;
      for (int h = 0; h < 8; ++h) {
        a |= ((map[16 * h + lo] >> k) & 1u) << h;
        b |= ((map[16 * (h + 8) + lo] >> k) & 1u) << h;
      }
      t.low[k][lo] = t.low[k][lo + 16] = static_cast<uint8_t>(a);
      t.high[k][lo] = t.high[k][lo + 16] = static_cast<uint8_t>(b);
    }
}

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
bool convertRowsWithShuffles = __builtin_cpu_supports("ssse3");
bool convertRowsWithWideShuffles = __builtin_cpu_supports("avx2");
#else
bool convertRowsWithShuffles = false;
bool convertRowsWithWideShuffles = false;
#endif

const RowConvert PlanarRowConverts[5] = {planarCopy, planarCopy, planarTwoBit, planarMapped,
                                         convertCopyE};
