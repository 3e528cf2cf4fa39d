// Shared pieces of the row conversions (not for other modules): bounded access to
// the decoded line, bit spreading and gathering, and the row-end fill.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "pcx/row_convert.h"

// One plane of the decoded line: its first byte and how many bytes from there the
// line really holds (0 for a plane the file does not have).
struct SourcePlane {
  const uint8_t* bytes = nullptr;
  uint32_t avail = 0;
};

inline SourcePlane sourcePlane(const RowJob& job, int k) {
  SourcePlane s;
  if (job.line == nullptr || k >= job.planes) return s;
  const uint32_t start = static_cast<uint32_t>(k) * job.bytesPerLine;
  if (start >= job.lineBytes) return s;
  s.bytes = job.line + start;
  s.avail = job.lineBytes - start;
  return s;
}

// A source byte; the checked form gives 0 past the end of the line.
template <bool Checked>
inline uint8_t sourceByte(const SourcePlane& s, uint32_t i) {
  if constexpr (Checked) return i < s.avail ? s.bytes[i] : 0;
  else return s.bytes[i];
}

// Units whose source bytes [u x perUnit, u x perUnit + perUnit) are all in the plane.
inline uint32_t safeUnits(const SourcePlane& s, uint32_t perUnit, uint32_t units) {
  uint32_t n = s.avail / perUnit;
  return n < units ? n : units;
}

// Runs unit(std::false_type, u) over the safe units and unit(std::true_type, u)
// over the rest, so the fast path has no bound checks.
template <typename Unit>
inline void runUnits(uint32_t units, uint32_t safe, Unit&& unit) {
  if (safe > units) safe = units;
  for (uint32_t u = 0; u < safe; ++u) unit(std::false_type{}, u);
  for (uint32_t u = safe; u < units; ++u) unit(std::true_type{}, u);
}

// The line's first four planes, as the multi-plane formats read them.
struct FourPlanes {
  SourcePlane plane[4] = {};
};

inline FourPlanes fourPlanes(const RowJob& job) {
  return FourPlanes{{sourcePlane(job, 0), sourcePlane(job, 1), sourcePlane(job, 2), sourcePlane(job, 3)}};
}

// Source bytes, at most limit, that every plane the file has holds in full.
inline uint32_t safeGroups(const FourPlanes& s, uint32_t limit) {
  for (const SourcePlane& p : s.plane)
    if (p.bytes != nullptr && p.avail < limit) limit = p.avail;
  return limit;
}

// count bytes of a plane from its start; zeros past the line's end.
inline void copyPlane(const SourcePlane& s, uint8_t* dest, uint32_t count) {
  const uint32_t have = count < s.avail ? count : s.avail;
  if (have) std::memcpy(dest, s.bytes, have);
  if (have < count) std::memset(dest + have, 0, count - have);
}

// FFh >> (width mod 8): the pixels right of the last column in its 8-pixel group.
inline uint8_t rowEndMask(uint16_t width) {
  const unsigned q = width % 8u;
  return q == 0 ? 0 : static_cast<uint8_t>(0xFFu >> q);
}

// Bit (7 - j) of b -> value 1 in byte j (byte 0 lowest): eight pixels of one plane
// as eight bytes, leftmost first.
struct SpreadTable {
  uint64_t v[256];
  constexpr SpreadTable() : v() {
    for (unsigned b = 0; b < 256; ++b)
      for (int j = 0; j < 8; ++j)
        if (b & (0x80u >> j)) v[b] |= uint64_t{1} << (8 * j);
  }
  uint64_t operator[](uint8_t b) const { return v[b]; }
};
inline constexpr SpreadTable SpreadBits{};

// The colour numbers of the eight pixels in source byte g of every plane, pixel j
// in byte j; a plane the file lacks gives 0 bits.
template <bool Checked>
inline uint64_t colourNumbers(const FourPlanes& s, uint32_t g) {
  uint64_t n = 0;
  for (int k = 0; k < 4; ++k)
    if (s.plane[k].bytes != nullptr) n |= SpreadBits[sourceByte<Checked>(s.plane[k], g)] << k;
  return n;
}

// Bit k of each byte j of x -> bit (7 - j) of the result (the reverse of SpreadBits).
inline uint8_t gatherBit(uint64_t x, int k) {
  return static_cast<uint8_t>((((x >> k) & 0x0101010101010101ull) * 0x8040201008040201ull) >> 56);
}

inline uint64_t load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;  // the program runs on little-endian hosts only
}
inline void store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

// The four families' tables, indexed by format.
extern const RowConvert PlanarRowConverts[5];
extern const RowConvert MonoRowConverts[5];
extern const RowConvert CgaRowConverts[5];
extern const RowConvert ByteRowConverts[5];

// Format E in every family: a copy of the line's first rowBytes bytes, zeros past
// its end, and the last byte ORed with the row-end mask.
void convertCopyE(const RowJob& job, uint8_t* row);
