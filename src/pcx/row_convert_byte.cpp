// Row conversions into the byte layout (256-colour mode): one byte a pixel,
// 1-, 2- and 4-bit colours as the first sixteen colour numbers.
#include "image/palette.h"
#include "pcx/row_convert_common.h"

namespace {

// Stores the pixels of x (byte 0 the leftmost) of which left are still in the row.
template <typename T>
inline void storePixels(uint8_t* dest, T x, uint32_t left) {
  if (left >= sizeof x) std::memcpy(dest, &x, sizeof x);  // the program runs on little-endian hosts only
  else std::memcpy(dest, &x, left);
}

// One-plane formats: each source byte becomes the group of pixels group(byte)
// gives, as many as the group type has bytes.
template <typename Group>
void byteGroups(const RowJob& job, uint8_t* row, Group group) {
  constexpr uint32_t N = sizeof(group(uint8_t{0}));
  const SourcePlane src = sourcePlane(job, 0);
  const uint32_t groups = (job.rowBytes + N - 1) / N;
  runUnits(groups, safeUnits(src, 1, job.rowBytes / N), [&](auto checked, uint32_t g) {
    constexpr bool C = decltype(checked)::value;
    storePixels(row + N * g, group(sourceByte<C>(src, g)), job.rowBytes - N * g);
  });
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
  byteGroups(job, row, [](uint8_t b) { return SpreadBits[b] * 15; });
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
  byteGroups(job, row, [](uint8_t b) { return Quad.v[b]; });
}

// D: a copy of the first rowBytes bytes.
void byteCopy(const RowJob& job, uint8_t* row) { copyPlane(sourcePlane(job, 0), row, job.rowBytes); }

}  // namespace

const RowConvert ByteRowConverts[5] = {bytePlanes, byteOneBit, byteTwoBit, byteCopy, convertCopyE};
