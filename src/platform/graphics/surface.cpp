// Pixel access of the graphics library over the adapter's memory, one row function per
// memory layout; single pixels, spans and bit-stream copies work for every layout.
#include <cstring>
#include "platform/graphics/graphics_state.h"

namespace {

inline uint8_t replicate(int bitsPerPixel, int value) {
  switch (bitsPerPixel) {
    case 1: return (value & 1) ? 0xFF : 0x00;
    case 2: return static_cast<uint8_t>((value & 3) * 0x55);
    default: return static_cast<uint8_t>(value);
  }
}

// A pixel's value within plane p: the whole colour, or in the planar layout its bit p.
inline int planeValue(const Surface& s, int colour, int p) { return s.planes == 4 ? (colour >> p) & 1 : colour; }

}  // namespace

void surfacePut(int x, int y, int colour) {
  const Surface& s = gfx.surface;
  const int bpp = s.bitsPerPixel;
  const int bit = x * bpp;
  const int shift = 8 - bpp - (bit & 7);
  const uint8_t mask = static_cast<uint8_t>(((1 << bpp) - 1) << shift);
  for (int p = 0; p < s.planes; ++p) {
    uint8_t& b = s.row(p, y)[bit >> 3];
    b = static_cast<uint8_t>((b & ~mask) | ((planeValue(s, colour, p) << shift) & mask));
  }
}

void surfaceXor(int x, int y, int colour) {
  const Surface& s = gfx.surface;
  const int bpp = s.bitsPerPixel;
  const int bit = x * bpp;
  const int shift = 8 - bpp - (bit & 7);
  const uint8_t mask = static_cast<uint8_t>(((1 << bpp) - 1) << shift);
  for (int p = 0; p < s.planes; ++p) s.row(p, y)[bit >> 3] ^= static_cast<uint8_t>((planeValue(s, colour, p) << shift) & mask);
}

int surfaceGet(int x, int y) {
  const Surface& s = gfx.surface;
  const int bpp = s.bitsPerPixel;
  const int bit = x * bpp;
  const int shift = 8 - bpp - (bit & 7);
  int v = 0;
  for (int p = 0; p < s.planes; ++p) {
    const int field = (s.row(p, y)[bit >> 3] >> shift) & ((1 << bpp) - 1);
    v |= s.planes == 4 ? field << p : field;
  }
  return v;
}

void surfaceSpan(int x1, int x2, int y, int colour) {
  if (x2 < x1) return;
  const Surface& s = gfx.surface;
  const int bpp = s.bitsPerPixel;
  const long first = static_cast<long>(x1) * bpp, end = static_cast<long>(x2 + 1) * bpp;
  for (int p = 0; p < s.planes; ++p) {
    uint8_t* row = s.row(p, y);
    const uint8_t fill = replicate(bpp, planeValue(s, colour, p));
    long b0 = first >> 3;
    const long b1 = (end - 1) >> 3;
    const uint8_t headMask = static_cast<uint8_t>(0xFF >> (first & 7));
    const uint8_t tailMask = static_cast<uint8_t>(0xFF << (7 - ((end - 1) & 7)));
    if (b0 == b1) {
      const uint8_t m = headMask & tailMask;
      row[b0] = static_cast<uint8_t>((row[b0] & ~m) | (fill & m));
      continue;
    }
    row[b0] = static_cast<uint8_t>((row[b0] & ~headMask) | (fill & headMask));
    ++b0;
    if (b1 > b0) std::memset(row + b0, fill, static_cast<size_t>(b1 - b0));
    row[b1] = static_cast<uint8_t>((row[b1] & ~tailMask) | (fill & tailMask));
  }
}

// Eight bits of src starting at bit position pos (which may be negative); bits outside
// the source read as 0.
static inline uint8_t load8(const uint8_t* src, long srcBytes, long pos) {
  if (pos <= -8) return 0;
  const long byte = pos >= 0 ? pos >> 3 : -1;
  const int shift = static_cast<int>(pos - byte * 8);
  const unsigned hi = (byte >= 0 && byte < srcBytes) ? src[byte] : 0;
  const unsigned lo = (byte + 1 >= 0 && byte + 1 < srcBytes) ? src[byte + 1] : 0;
  return static_cast<uint8_t>(((hi << 8 | lo) << shift) >> 8);
}

void combineBits(uint8_t* dest, long destBit, const uint8_t* src, long srcBit, long srcBytes, long nbits, int op) {
  if (nbits <= 0) return;
  const long end = destBit + nbits;
  const long firstByte = destBit >> 3, lastByte = (end - 1) >> 3;
  const bool aligned = ((destBit - srcBit) & 7) == 0;
  for (long k = firstByte; k <= lastByte; ++k) {
    uint8_t mask = 0xFF;
    if (k == firstByte) mask &= static_cast<uint8_t>(0xFF >> (destBit & 7));
    if (k == lastByte) mask &= static_cast<uint8_t>(0xFF << (7 - ((end - 1) & 7)));
    const long pos = k * 8 - destBit + srcBit;
    uint8_t v;
    if (aligned && pos >= 0 && (pos >> 3) < srcBytes) v = src[pos >> 3];
    else v = load8(src, srcBytes, pos);
    uint8_t& d = dest[k];
    switch (op) {
      case XorPut: d ^= v & mask; break;
      case OrPut: d |= v & mask; break;
      case AndPut: d &= static_cast<uint8_t>(v | ~mask); break;
      case NotPut: d = static_cast<uint8_t>((d & ~mask) | (~v & mask)); break;
      default: d = static_cast<uint8_t>((d & ~mask) | (v & mask)); break;
    }
  }
}
