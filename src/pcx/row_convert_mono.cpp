// Row conversions into the 1-bit layouts (2-colour modes): a pixel is 1 when its
// colour maps to FFh (white), and the row end is filled with ones.
#include "image/palette.h"
#include "pcx/row_convert_common.h"

namespace {

void fillEnd(const RowJob& job, uint8_t* row) {
  if (job.rowBytes) row[job.rowBytes - 1] |= rowEndMask(job.width);
}

// 1 exactly when the map byte is FFh.
inline unsigned isWhite(uint8_t m) { return (m + 1u) >> 8; }

// The colour numbers that map to white, as a choice made plane by plane: leaf n is
// all ones when colourMap[n] = FFh, and each plane selects between pairs of
// branches, so a word of pixels from each plane gives the word of output pixels.
template <typename W>
inline W whitePixels(const W leaf[16], const W p[4]) {
  W t[8];
  for (int m = 0; m < 8; ++m) t[m] = leaf[2 * m] ^ ((leaf[2 * m] ^ leaf[2 * m + 1]) & p[0]);
  for (int m = 0; m < 4; ++m) t[m] = t[2 * m] ^ ((t[2 * m] ^ t[2 * m + 1]) & p[1]);
  for (int m = 0; m < 2; ++m) t[m] = t[2 * m] ^ ((t[2 * m] ^ t[2 * m + 1]) & p[2]);
  return t[0] ^ ((t[0] ^ t[1]) & p[3]);
}

// A: n from four planes (planes the file lacks count 0). Eight bytes of each plane
// at a time while every plane holds them, then byte by byte to the row's end.
void monoPlanes(const RowJob& job, uint8_t* row) {
  const FourPlanes s = fourPlanes(job);
  uint64_t wide[16];
  uint8_t narrow[16];
  for (int n = 0; n < 16; ++n) {
    wide[n] = colourMap[n] == 0xFF ? ~uint64_t{0} : 0;
    narrow[n] = static_cast<uint8_t>(wide[n]);
  }
  const uint32_t safe = safeGroups(s, job.rowBytes);
  uint32_t j = 0;
  for (; j + 8 <= safe; j += 8) {
    uint64_t p[4];
    for (int k = 0; k < 4; ++k) p[k] = s.plane[k].bytes != nullptr ? load64(s.plane[k].bytes + j) : 0;
    store64(row + j, whitePixels(wide, p));
  }
  for (; j < job.rowBytes; ++j) {
    uint8_t p[4];
    for (int k = 0; k < 4; ++k) p[k] = s.plane[k].bytes != nullptr ? sourceByte<true>(s.plane[k], j) : 0;
    row[j] = whitePixels(narrow, p);
  }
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
    for (uint32_t i = 0; i < 8; ++i) out = out << 1 | isWhite(colourMap[sourceByte<C>(src, 8 * j + i)]);
    row[j] = static_cast<uint8_t>(out);
  });
  fillEnd(job, row);
}

}  // namespace

const RowConvert MonoRowConverts[5] = {monoPlanes, monoCopy, monoTwoBit, monoMapped, monoCopy};
