// PCX run-length decoding from memory.
//
// Scanned and rendered pictures have few long runs and many bytes of C0h or
// more, each stored as a run of one, so a decoder that branches on every byte
// mispredicts about every other code. There are two fast paths, and only the
// last few dozen bytes of the input (and of a line on the plain path) go byte
// by byte:
// - with byte shuffles (SSE4.1, where the processor has them; in
//   pcx_decode_shuffle.cpp), 16 input bytes a step with no branch per code, as
//   long as runs are at most eight long (nearly all of them in photos; a longer
//   one is one fill);
// - the plain path takes 64 input bytes at a time: one vector compare finds the
//   bytes whose two top bits are set, a few integer operations tell which of them
//   are run codes (the others are the values of the codes before them), and the
//   loop then steps from code to code, copying the literal bytes between them 16
//   at a time and storing each run 8 bytes at a time. Drawings, whose long runs
//   come close together, go this way even with shuffles.
// Every store stays below out + want: each path stops while its widest step
// still fits.
#include "pcx/pcx_decode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

#include "pcx/pcx_decode_codes.h"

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
#pragma GCC unroll 4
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

#if defined(VANTOLY_DECODE_SHUFFLES)
bool decodeRunsWithShuffles = __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("popcnt");
#else
bool decodeRunsWithShuffles = false;
#endif

namespace {

// Up to `blocks` blocks of 64 input bytes, a code at a time; false when the end
// of the input or of the line is near.
bool plainBlocks(const uint8_t*& sRef, const uint8_t* sEnd, uint8_t*& oRef, uint8_t* oEnd, uint32_t blocks) {
  // Locals, so that the byte stores cannot be taken to change them.
  const uint8_t* s = sRef;
  uint8_t* o = oRef;
  for (; blocks > 0 && size_t(sEnd - s) >= BlockReach; --blocks) {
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
  sRef = s;
  oRef = o;
  return blocks == 0;
}

}  // namespace

RunDecode decodeRuns(const uint8_t* in, uint32_t avail, uint8_t* out, uint32_t want) {
  const uint8_t* s = in;
  const uint8_t* const sEnd = in + avail;
  uint8_t* o = out;
  uint8_t* const oEnd = out + want;
  if (decodeRunsWithShuffles) {
#if defined(VANTOLY_DECODE_SHUFFLES)
    do shuffleDecode(s, sEnd, o, oEnd);
    while (o < oEnd && plainBlocks(s, sEnd, o, oEnd, 4));   // a full line has nothing left for them
#endif
  } else {
    plainBlocks(s, sEnd, o, oEnd, UINT32_MAX);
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

namespace {

// One code (or literal) of a search that does not write: s and made move on;
// a run past want is cut there.
inline void skipCode(const uint8_t*& s, uint32_t& made, uint32_t want) {
  const uint8_t c = *s;
  if (c < 0xC0) {
    ++made;
    ++s;
    return;
  }
  const uint32_t count = c & 0x3Fu;
  made += count < want - made ? count : want - made;
  s += 2;
}

// The bytes the codes starting in the 64-byte block at p make, with whole runs;
// carry is 1 when the block's first byte is the value of a code before it, and
// carryOut the same for the next block.
template <typename BlockRuns>
__attribute__((always_inline)) inline uint32_t blockSize(const uint8_t* p, uint64_t carry, uint64_t& carryOut,
                                                        BlockRuns blockRuns) {
  const uint64_t codes = runCodes(highBytes(p) & ~carry);
  carryOut = codes >> 63;
  return Block - uint32_t(std::popcount(codes | codes << 1 | carry)) + blockRuns(p, codes);
}

// Whole blocks of 64 bytes that end before the line does: their literals and the
// runs of their codes, summed. The blocks lie end to end, so their loads do not
// wait for the codes of the block before; only whether that block ended on a
// code (whose value is then this block's first byte) is carried over. s and
// made move past them, s onto a whole code; the block that reaches want is left
// for the caller.
template <typename BlockRuns>
__attribute__((always_inline)) inline void skipBlocks(const uint8_t*& sRef, const uint8_t* sEnd, uint32_t& madeRef,
                                                     uint32_t want, BlockRuns blockRuns) {
  const uint8_t* s = sRef;
  uint32_t made = madeRef;
  uint64_t carry = 0;
  while (sEnd - s > Block) {
    uint64_t next;
    const uint32_t blockMade = blockSize(s, carry, next, blockRuns);
    if (blockMade >= want - made) break;
    made += blockMade;
    carry = next;
    s += Block;
  }
  if (carry != 0) {   // back onto the code whose run the last block counted
    --s;
    made -= s[0] & 0x3Fu;
  }
  sRef = s;
  madeRef = made;
}

inline uint32_t blockRunsPlain(const uint8_t* p, uint64_t codes) {
  uint32_t n = 0;
  for (; codes != 0; codes &= codes - 1) n += p[std::countr_zero(codes)] & 0x3Fu;
  return n;
}

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
// The counts of a block's codes through a byte mask of them and sums of
// absolute differences.
__attribute__((target("ssse3"), always_inline)) inline uint32_t blockRunsShuffles(const uint8_t* p, uint64_t codes) {
  const __m128i bitOfLane = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, char(128), 1, 2, 4, 8, 16, 32, 64, char(128));
  const __m128i spread = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
  const __m128i low = _mm_set1_epi8(0x3F);
  __m128i sum = _mm_setzero_si128();
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) {
    const __m128i bits = _mm_cvtsi32_si128(int(uint32_t(codes >> (16 * k)) & 0xFFFFu));
    const __m128i isCode = _mm_cmpeq_epi8(_mm_and_si128(_mm_shuffle_epi8(bits, spread), bitOfLane), bitOfLane);
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    sum = _mm_add_epi64(sum, _mm_sad_epu8(_mm_and_si128(_mm_and_si128(x, low), isCode), _mm_setzero_si128()));
  }
  return uint32_t(_mm_cvtsi128_si32(sum)) + uint32_t(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sum, sum)));
}

__attribute__((target("ssse3,popcnt"))) void skipBlocksShuffles(const uint8_t*& s, const uint8_t* sEnd,
                                                                uint32_t& made, uint32_t want) {
  skipBlocks(s, sEnd, made, want, blockRunsShuffles);
}
#endif

}  // namespace

RunDecode skipRuns(const uint8_t* in, uint32_t avail, uint32_t want) {
  const uint8_t* s = in;
  const uint8_t* const sEnd = in + avail;
  uint32_t made = 0;
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
  if (decodeRunsWithShuffles) skipBlocksShuffles(s, sEnd, made, want);
  else skipBlocks(s, sEnd, made, want, blockRunsPlain);
#else
  skipBlocks(s, sEnd, made, want, blockRunsPlain);
#endif
  // The block that ends the line, and the end of the input, a code at a time;
  // a run code whose value has not arrived stays for later.
  while (made < want && s < sEnd && (*s < 0xC0 || sEnd - s >= 2)) skipCode(s, made, want);
  return RunDecode{uint32_t(s - in), made};
}
