// PCX run-length decoding from memory.
//
// Scanned and rendered pictures have few long runs and many bytes of C0h or
// more, each stored as a run of one, so a decoder that branches on every byte
// mispredicts about every other code. The fast path takes 64 input bytes at a
// time: one vector compare finds the bytes whose two top bits are set, a few
// integer operations tell which of them are run codes (the others are the values
// of the codes before them), and the loop then steps from code to code, copying
// the literal bytes between them 16 at a time and storing each run 8 bytes at
// a time. Only the last few dozen bytes of a line, and of the input, go byte by
// byte. Every store stays below out + want: the fast path stops while a code
// and 16 bytes of slack still fit.
#include "pcx/pcx_decode.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t Block = 64;
// A block reads its 64 bytes, the value of a code in its last byte, and literal
// copies of up to 15 bytes beyond that.
constexpr uint32_t BlockReach = Block + 16;

// Bit i set when both top bits of p[i] are set.
inline uint64_t highBytes(const uint8_t* p) {
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi8(char(0xC0));
  uint64_t m = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i high = _mm_cmpeq_epi8(_mm_and_si128(x, top), top);
    m |= uint64_t(uint32_t(_mm_movemask_epi8(high))) << (16 * k);
  }
  return m;
#else
  uint64_t m = 0;
  for (int k = 0; k < 8; ++k) {
    uint64_t x;
    std::memcpy(&x, p + 8 * k, 8);   // little-endian hosts only, as everywhere in the program
    const uint64_t both = x & (x << 1) & 0x8080808080808080ull;
    m |= ((both >> 7) * 0x0102040810204080ull >> 56) << (8 * k);
  }
  return m;
#endif
}

// The run codes among the high bytes of a block that starts on a code: in each
// stretch of consecutive high bytes the first is a code, the next its value, and
// so on alternately, so a code sits on the stretch's own parity. Adding the
// even-placed stretch starts carries through exactly those stretches.
inline uint64_t runCodes(uint64_t high) {
  constexpr uint64_t Even = 0x5555555555555555ull;
  const uint64_t starts = high & ~(high << 1);
  const uint64_t evenStretches = high & ~(high + (starts & Even));
  return (evenStretches & Even) | (high & ~evenStretches & ~Even);
}

// n literal bytes in 16-byte steps; the up to 15 bytes written past them are
// overwritten by what follows.
inline void copyLiterals(uint8_t* d, const uint8_t* s, size_t n) {
  std::memcpy(d, s, 16);
  if (n > 16) [[unlikely]]
    for (size_t k = 16; k < n; k += 16) std::memcpy(d + k, s + k, 16);
}

// A run of n bytes v in 8-byte steps; most runs in real pictures are one or two.
inline void fillRun(uint8_t* d, uint8_t v, size_t n) {
  const uint64_t eight = v * 0x0101010101010101ull;
  std::memcpy(d, &eight, 8);
  if (n > 8) [[unlikely]]
    for (size_t k = 8; k < n; k += 8) std::memcpy(d + k, &eight, 8);
}

}  // namespace

RunDecode decodeRuns(const uint8_t* in, uint32_t avail, uint8_t* out, uint32_t want) {
  const uint8_t* s = in;
  const uint8_t* const sEnd = in + avail;
  uint8_t* o = out;
  uint8_t* const oEnd = out + want;
  while (size_t(sEnd - s) >= BlockReach) {
    uint64_t codes = runCodes(highBytes(s));
    const uint8_t* lit = s;   // the literals not yet copied start here
    bool room = true;
    while (codes != 0) {
      const uint8_t* c = s + std::countr_zero(codes);
      codes &= codes - 1;
      const size_t literals = size_t(c - lit), count = c[0] & 0x3Fu;
      if (size_t(oEnd - o) < literals + count + 16) {
        room = false;
        break;
      }
      copyLiterals(o, lit, literals);
      o += literals;
      fillRun(o, c[1], count);
      o += count;
      lit = c + 2;
    }
    const uint8_t* blockEnd = s + Block;
    if (room && lit < blockEnd) {
      const size_t literals = size_t(blockEnd - lit);
      if (size_t(oEnd - o) < literals + 16) {
        room = false;
      } else {
        copyLiterals(o, lit, literals);
        o += literals;
        lit = blockEnd;
      }
    }
    s = lit;
    if (!room) break;
  }
  // The end of the line or of the input, a code at a time.
  while (o < oEnd && s < sEnd) {
    const uint8_t c = *s;
    if (c < 0xC0) {
      *o++ = c;
      ++s;
      continue;
    }
    if (sEnd - s < 2) break;
    size_t count = c & 0x3Fu;
    if (count > size_t(oEnd - o)) count = size_t(oEnd - o);
    std::memset(o, s[1], count);
    o += count;
    s += 2;
  }
  return RunDecode{uint32_t(s - in), uint32_t(o - out)};
}
