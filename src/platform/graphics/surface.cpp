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
    uint8_t& b = surfaceRow(s, p, y)[bit >> 3];
    b = static_cast<uint8_t>((b & ~mask) | ((planeValue(s, colour, p) << shift) & mask));
  }
}

void surfaceXor(int x, int y, int colour) {
  const Surface& s = gfx.surface;
  const int bpp = s.bitsPerPixel;
  const int bit = x * bpp;
  const int shift = 8 - bpp - (bit & 7);
  const uint8_t mask = static_cast<uint8_t>(((1 << bpp) - 1) << shift);
  for (int p = 0; p < s.planes; ++p) surfaceRow(s, p, y)[bit >> 3] ^= static_cast<uint8_t>((planeValue(s, colour, p) << shift) & mask);
}

int surfaceGet(int x, int y) {
  const Surface& s = gfx.surface;
  const int bpp = s.bitsPerPixel;
  const int bit = x * bpp;
  const int shift = 8 - bpp - (bit & 7);
  int v = 0;
  for (int p = 0; p < s.planes; ++p) {
    const int field = (surfaceRow(s, p, y)[bit >> 3] >> shift) & ((1 << bpp) - 1);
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
    uint8_t* row = surfaceRow(s, p, y);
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

namespace {

template <int Op>
inline void combineByte(uint8_t& d, uint8_t v, uint8_t mask) {
  switch (Op) {
    case XorPut: d ^= v & mask; break;
    case OrPut: d |= v & mask; break;
    case AndPut: d &= static_cast<uint8_t>(v | ~mask); break;
    case NotPut: d = static_cast<uint8_t>((d & ~mask) | (~v & mask)); break;
    default: d = static_cast<uint8_t>((d & ~mask) | (v & mask)); break;
  }
}

// Whole destination bytes first..last, reading source bytes from srcByte on with a
// fixed shift; the caller has checked that every byte read lies inside the source.
template <int Op>
void combineRun(uint8_t* dest, long first, long last, const uint8_t* src, long srcByte, int shift) {
  if (shift == 0) {
    if (Op == CopyPut) {
      std::memcpy(dest + first, src + srcByte, static_cast<size_t>(last - first + 1));
      return;
    }
    for (long k = first; k <= last; ++k) combineByte<Op>(dest[k], src[srcByte++], 0xFF);
    return;
  }
  for (long k = first; k <= last; ++k, ++srcByte) {
    const uint8_t v = static_cast<uint8_t>((src[srcByte] << shift) | (src[srcByte + 1] >> (8 - shift)));
    combineByte<Op>(dest[k], v, 0xFF);
  }
}

template <int Op>
void combineOp(uint8_t* dest, long destBit, const uint8_t* src, long srcBit, long srcBytes, long nbits) {
  const long end = destBit + nbits;
  const long firstByte = destBit >> 3, lastByte = (end - 1) >> 3;
  auto edge = [&](long k) {
    uint8_t mask = 0xFF;
    if (k == firstByte) mask &= static_cast<uint8_t>(0xFF >> (destBit & 7));
    if (k == lastByte) mask &= static_cast<uint8_t>(0xFF << (7 - ((end - 1) & 7)));
    combineByte<Op>(dest[k], load8(src, srcBytes, k * 8 - destBit + srcBit), mask);
  };
  long k = firstByte;
  if ((destBit & 7) != 0 || lastByte == firstByte) edge(k++);
  if (k > lastByte) return;
  // Whole bytes up to the last one (which may be partial) in one run, as far as the
  // source can be read without checks.
  long runEnd = ((end & 7) == 0) ? lastByte : lastByte - 1;
  const long pos = k * 8 - destBit + srcBit;
  if (pos >= 0 && runEnd >= k) {
    const int shift = static_cast<int>(pos & 7);
    const long srcByte = pos >> 3;
    const long readable = srcBytes - srcByte - (shift ? 1 : 0);  // whole dest bytes the source covers
    if (runEnd - k + 1 > readable) runEnd = k + readable - 1;
    if (runEnd >= k) {
      combineRun<Op>(dest, k, runEnd, src, srcByte, shift);
      k = runEnd + 1;
    }
  }
  for (; k <= lastByte; ++k) edge(k);
}

}  // namespace

void combineBits(uint8_t* dest, long destBit, const uint8_t* src, long srcBit, long srcBytes, long nbits, int op) {
  if (nbits <= 0) return;
  switch (op) {
    case XorPut: combineOp<XorPut>(dest, destBit, src, srcBit, srcBytes, nbits); break;
    case OrPut: combineOp<OrPut>(dest, destBit, src, srcBit, srcBytes, nbits); break;
    case AndPut: combineOp<AndPut>(dest, destBit, src, srcBit, srcBytes, nbits); break;
    case NotPut: combineOp<NotPut>(dest, destBit, src, srcBit, srcBytes, nbits); break;
    default: combineOp<CopyPut>(dest, destBit, src, srcBit, srcBytes, nbits); break;
  }
}
