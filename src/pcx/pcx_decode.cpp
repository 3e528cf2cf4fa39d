// PCX run-length decoding from memory.
//
// Scanned and rendered pictures have few long runs and many bytes of C0h or
// more, each stored as a run of one, so a decoder that branches on every byte
// mispredicts about every other code. There are two fast paths, and only the
// last few dozen bytes of a line, and of the input, go byte by byte:
// - with byte shuffles (SSSE3, where the processor has them), 16 input bytes a
//   step with no branch per code, as long as runs are at most four long (the
//   usual case in photos; a longer one is one fill);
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


#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
// The shuffle path (SSSE3, chosen at run time): 16 input bytes a step and no
// branch per code. Each input byte owns two output slots. A literal fills its
// first slot; a code fills up to two slots with its value, and the value byte
// the next two, so a run of up to four needs no branch. A left-pack through a
// table of byte shuffles then closes the gaps, 8 slots at a time. A step with a
// longer run goes a code at a time, then the shuffles take over again.

struct PackTables {
  alignas(16) uint8_t shuffle[2][256][16];   // [half][mask]: the slots kept, in order
  uint8_t kept[256];
  constexpr PackTables() : shuffle(), kept() {
    for (int half = 0; half < 2; ++half)
      for (int m = 0; m < 256; ++m) {
        int n = 0;
        for (int b = 0; b < 8; ++b)
          if (m & (1 << b)) shuffle[half][m][n++] = uint8_t(8 * half + b);
        for (int k = n; k < 16; ++k) shuffle[half][m][k] = 0x80;
        kept[m] = uint8_t(n);
      }
  }
};
constexpr PackTables Pack;

__attribute__((target("ssse3"), always_inline)) inline uint8_t* packSlots(uint8_t* o, __m128i slots, uint32_t kept) {
  const __m128i a = _mm_shuffle_epi8(slots, _mm_load_si128(reinterpret_cast<const __m128i*>(Pack.shuffle[0][kept & 0xFF])));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(o), a);
  o += Pack.kept[kept & 0xFF];
  const __m128i b = _mm_shuffle_epi8(slots, _mm_load_si128(reinterpret_cast<const __m128i*>(Pack.shuffle[1][kept >> 8])));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(o), b);
  return o + Pack.kept[kept >> 8];
}

// n bytes v, cut at oEnd.
__attribute__((always_inline)) inline void fillLongRun(uint8_t*& o, uint8_t* oEnd, uint8_t v, size_t n) {
  if (size_t(oEnd - o) >= 64) {
    const __m128i x = _mm_set1_epi8(char(v));
    for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16 * k), x);
  } else {
    if (n > size_t(oEnd - o)) n = size_t(oEnd - o);
    std::memset(o, v, n);
  }
  o += n;
}

// Steps while 65 input bytes and 32 bytes of output room remain; s and o end on
// a whole code.
__attribute__((target("ssse3"), always_inline)) inline void shuffleSteps(const uint8_t*& sRef, const uint8_t* sEnd,
                                                                       uint8_t*& oRef, uint8_t* oEnd) {
  const uint8_t* s = sRef;
  uint8_t* o = oRef;
  const __m128i top = _mm_set1_epi8(char(0xC0));
  const __m128i bitOfLane = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, char(128), 1, 2, 4, 8, 16, 32, 64, char(128));
  const __m128i spread = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
  const __m128i one = _mm_set1_epi8(1), two = _mm_set1_epi8(2), toCount = _mm_set1_epi8(0x40);
  const __m128i slotNeeds = _mm_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
  const __m128i longest = _mm_set1_epi8(char(0xC5));
  const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  uint32_t carry = 0;   // the last step's last byte is a code; its value is this step's first
  __m128i prevNotCode = _mm_set1_epi8(-1), prevCount = _mm_setzero_si128();
  while (sEnd - s >= 65 && oEnd - o >= 32) {
    // The codes of the next 64 bytes at once, which keeps the chain from one
    // step's codes to the next short.
    uint64_t high = 0, longish = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * k));
      high |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(x, top), top)))) << (16 * k);
      longish |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(x, longest), x)))) << (16 * k);
    }
    const uint64_t codes = runCodes(high & ~uint64_t(carry));
    // Drawings have long runs close together, which the plain path fills faster.
    if (std::popcount(codes & longish) > 2) break;
    const __m128i codeBits = _mm_cvtsi64_si128(int64_t(codes));
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
      if (oEnd - o < 32) break;
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 1));
      const __m128i lanes = _mm_shuffle_epi8(codeBits, _mm_add_epi8(spread, _mm_set1_epi8(char(2 * k))));
      const __m128i notCode = _mm_cmpeq_epi8(_mm_and_si128(lanes, bitOfLane), _mm_setzero_si128());
      const __m128i notValue = _mm_alignr_epi8(notCode, prevNotCode, 15);
      const __m128i count = _mm_add_epi8(b, toCount);   // a code's count; other lanes unused
      const __m128i valueCount = _mm_subs_epu8(_mm_alignr_epi8(count, prevCount, 15), two);
      const __m128i valueSlots = _mm_andnot_si128(notValue, valueCount);
      // Slots filled per lane: literal 1, code its count, value byte the rest.
      const __m128i own = _mm_or_si128(_mm_and_si128(notCode, one), _mm_andnot_si128(notCode, count));
      __m128i fill = _mm_or_si128(_mm_and_si128(notValue, own), valueSlots);
      const __m128i bytes = _mm_or_si128(_mm_and_si128(notCode, b), _mm_andnot_si128(notCode, next));
      const uint32_t longRuns = uint32_t(_mm_movemask_epi8(_mm_cmpgt_epi8(valueSlots, two)));
      int longCode = 16;   // the lane of the first code of a run longer than four
      if (longRuns != 0) [[unlikely]] {
        longCode = std::countr_zero(longRuns) - 1;
        fill = _mm_and_si128(fill, _mm_cmpgt_epi8(_mm_set1_epi8(char(longCode)), lane));
      }
      const uint32_t keptLow = uint32_t(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_unpacklo_epi8(fill, fill), slotNeeds)));
      const uint32_t keptHigh = uint32_t(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_unpackhi_epi8(fill, fill), slotNeeds)));
      o = packSlots(o, _mm_unpacklo_epi8(bytes, bytes), keptLow);
      o = packSlots(o, _mm_unpackhi_epi8(bytes, bytes), keptHigh);
      if (longCode < 16) [[unlikely]] {
        // The long run is a fill (the first two of a code ending the last step
        // went out with it); the next block starts after its value.
        const uint8_t* c = s + longCode;
        const size_t n = (c[0] & 0x3Fu) - (longCode < 0 ? 2u : 0u);
        fillLongRun(o, oEnd, c[1], n);
        s = c + 2;
        carry = 0;
        prevNotCode = _mm_set1_epi8(-1);
        prevCount = _mm_setzero_si128();
        break;
      }
      carry = uint32_t(codes >> (16 * k + 15)) & 1u;
      prevNotCode = notCode;
      prevCount = count;
      s += 16;
    }
  }
  if (carry != 0) {   // the rest of a run whose code ended the last step
    const uint32_t count = s[-1] & 0x3Fu;
    fillLongRun(o, oEnd, s[0], count - (count < 2 ? count : 2));
    ++s;
  }
  sRef = s;
  oRef = o;
}

// The same steps in the three-operand encoding where the processor has it, which
// saves the register copies of the two-operand one.
__attribute__((target("ssse3"))) void shuffleStepsSsse3(const uint8_t*& s, const uint8_t* sEnd, uint8_t*& o,
                                                        uint8_t* oEnd) {
  shuffleSteps(s, sEnd, o, oEnd);
}
__attribute__((target("avx"))) void shuffleStepsAvx(const uint8_t*& s, const uint8_t* sEnd, uint8_t*& o,
                                                    uint8_t* oEnd) {
  shuffleSteps(s, sEnd, o, oEnd);
}
const auto shuffleDecode = __builtin_cpu_supports("avx") ? shuffleStepsAvx : shuffleStepsSsse3;
#endif

}  // namespace

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
bool decodeRunsWithShuffles = __builtin_cpu_supports("ssse3");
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
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
    do shuffleDecode(s, sEnd, o, oEnd);
    while (plainBlocks(s, sEnd, o, oEnd, 4));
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

namespace {

// A search for a code boundary goes back at most this far: further back than
// any run of bytes of C0h or more in a real picture.
constexpr uint32_t BoundaryReach = 4096;

template <typename BlockRuns>
__attribute__((always_inline)) inline bool sumBlocksWith(const uint8_t* base, uint32_t length, uint32_t first,
                                                        uint32_t last, uint16_t* sizes, BlockRuns blockRuns) {
  const uint32_t start = first * Block;
  uint64_t carry = 0;
  if (first > 0) {
    // Back to a byte below C0h, which is never a run code, so that the byte
    // after it starts a code; then forward, a code at a time, to the block.
    uint32_t q = start;
    const uint32_t limit = start > BoundaryReach ? start - BoundaryReach : 0;
    while (q > limit && base[q - 1] >= 0xC0) --q;
    if (q > 0 && base[q - 1] >= 0xC0) return false;
    while (q < start) q += base[q] >= 0xC0 ? 2 : 1;
    carry = q > start;
  }
  for (uint32_t j = first; j < last; ++j) {
    const uint8_t* p = base + size_t(j) * Block;
    const uint32_t blockEnd = std::min(uint32_t((j + 1) * Block), length);
    uint32_t size;
    uint64_t next = 0;
    if (blockEnd - j * Block == Block) {
      size = blockSize(p, carry, next, blockRuns);
    } else {   // the end of what is summed, which ends on a whole code
      size = 0;
      const uint8_t* s = p + carry;
      while (s < base + blockEnd) skipCode(s, size, UINT32_MAX);
    }
    sizes[j] = uint16_t(size | carry << 15);
    carry = next;
  }
  return true;
}

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("ssse3,popcnt"))) bool sumBlocksShuffles(const uint8_t* base, uint32_t length, uint32_t first,
                                                               uint32_t last, uint16_t* sizes) {
  return sumBlocksWith(base, length, first, last, sizes, blockRunsShuffles);
}
#endif

}  // namespace

bool sumBlocks(const uint8_t* base, uint32_t length, uint32_t first, uint32_t last, uint16_t* sizes) {
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
  if (decodeRunsWithShuffles) return sumBlocksShuffles(base, length, first, last, sizes);
#endif
  return sumBlocksWith(base, length, first, last, sizes, blockRunsPlain);
}

RunDecode skipRunsSummed(const BlockSums& sums, uint32_t at, uint32_t avail, uint32_t want) {
  const uint8_t* const base = sums.base;
  const uint8_t* s = base + at;
  uint32_t made = 0;
  if (at < sums.length && want > 0) {
    // The codes left in the block the line starts in.
    uint32_t j = at / Block;
    const uint8_t* blockEnd = base + std::min(uint32_t((j + 1) * Block), sums.length);
    while (s < blockEnd && made < want) skipCode(s, made, want);
    if (made < want) {
      // Whole blocks by their sizes, up to the one the line ends in, which is
      // then searched from its first code.
      ++j;
      while (j * Block < sums.length && made + (sums.sizes[j] & 0x7FFFu) < want) made += sums.sizes[j++] & 0x7FFFu;
      if (j * Block < sums.length) {
        s = base + size_t(j) * Block;
        if (sums.sizes[j] & 0x8000u) {   // back onto the code whose run the block before counted
          --s;
          made -= s[0] & 0x3Fu;
        }
      } else {
        s = base + sums.length;
      }
    }
  }
  const RunDecode rest = skipRuns(s, uint32_t(base + avail - s), want - made);
  return RunDecode{uint32_t(s - (base + at)) + rest.used, made + rest.made};
}
