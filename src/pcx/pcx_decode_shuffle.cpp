// The run-length decoder's path with byte shuffles: 16 input bytes a step and no
// branch per code.
//
// Each input byte of a step owns up to four output bytes: a literal one (itself),
// a run code up to four of its value, and the code's value byte the rest of the
// run, so a run of up to eight needs no branch. One table shuffle a group of four
// input bytes, chosen by the group's four counts, writes the group's bytes.
// Which bytes of C0h or more are codes depends on all the bytes before, so the
// codes are found 64 input bytes at a time, the next 64 while these are decoded.
// A longer run (in photos one in some 500 input bytes) ends the step before its
// code; it is filled, and the steps go on after it with the codes already found.
// Near the end of the line the steps write into a small buffer first, and the
// last is cut where the line ends.
#include "pcx/pcx_decode_codes.h"

#if defined(VANTOLY_DECODE_SHUFFLES)
#include <smmintrin.h>
#include <tmmintrin.h>

#include <bit>
#include <cstring>

namespace {

// [counts]: the group's lanes repeated by their counts c0 + 5 c1 + 25 c2 + 125 c3
// (16 bytes), then how many bytes that makes (byte 16).
constexpr int GroupCounts = 625, GroupEntry = 32;
struct GroupTable {
  alignas(32) uint8_t entry[GroupCounts][GroupEntry];
  constexpr GroupTable() : entry() {
    for (int i = 0; i < GroupCounts; ++i) {
      int n = 0;
      for (int lane = 0, rest = i; lane < 4; ++lane, rest /= 5)
        for (int k = 0; k < rest % 5; ++k) entry[i][n++] = uint8_t(lane);
      for (int k = n; k < 16; ++k) entry[i][k] = 0x80;
      entry[i][16] = uint8_t(n);
    }
  }
};
constexpr GroupTable Groups;

// What a step hands to the next: which of its lanes are codes (the last one a
// code whose value starts the next step) and what of their runs their values make.
struct Carried {
  __m128i isCode, rest;
};

// Bit i set when byte i of the 64 at s is v or more.
__attribute__((target("sse4.1"), always_inline)) inline uint64_t atLeast(const uint8_t* s, uint8_t v) {
  const __m128i least = _mm_set1_epi8(char(v));
  uint64_t m = 0;
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * k));
    m |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(x, least), x)))) << (16 * k);
  }
  return m;
}

// The codes of the 64 bytes at s, whose first byte is a value when carry is 1.
__attribute__((target("sse4.1"), always_inline)) inline uint64_t codesAt(const uint8_t* s, uint64_t carry) {
  return runCodes(atLeast(s, 0xC0) & ~carry);
}

// Whether the 64 bytes at s, whose codes are given, hold more than two runs
// longer than eight: drawings have long runs close together, which the plain
// path fills faster.
__attribute__((target("sse4.1"), always_inline)) inline bool longRunsAt(const uint8_t* s, uint64_t codes) {
  return std::popcount(codes & atLeast(s, 0xC9)) > 2;
}

// The code lanes of step k of the 64 bytes whose codes are codeBits.
__attribute__((target("sse4.1"), always_inline)) inline __m128i codeLanes(__m128i codeBits, int k) {
  const __m128i bitOfLane = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, char(128), 1, 2, 4, 8, 16, 32, 64, char(128));
  const __m128i spread = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
  const __m128i lanes = _mm_shuffle_epi8(codeBits, _mm_add_epi8(spread, _mm_set1_epi8(char(2 * k))));
  return _mm_cmpeq_epi8(_mm_and_si128(lanes, bitOfLane), bitOfLane);
}

// A step's 16 input bytes (at s, and the value of a code in the last at s[16]):
// each lane's count and output byte.
struct Lanes {
  __m128i counts, bytes;
  uint32_t longRuns;   // lane bits of codes of runs longer than eight
};

__attribute__((target("sse4.1"), always_inline)) inline Lanes lanesOf(const uint8_t* s, __m128i isCode, Carried& c) {
  const __m128i one = _mm_set1_epi8(1), four = _mm_set1_epi8(4);
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 1));
  const __m128i runs = _mm_and_si128(_mm_and_si128(b, _mm_set1_epi8(0x3F)), isCode);
  const __m128i first = _mm_min_epu8(runs, four);
  const __m128i rest = _mm_sub_epi8(runs, first);
  const __m128i valueCounts = _mm_alignr_epi8(rest, c.rest, 15);
  const __m128i isValue = _mm_alignr_epi8(isCode, c.isCode, 15);
  Lanes l;
  // A literal 1, a code its first part, a value the rest: isCode and isValue
  // are -1 in their lanes.
  l.counts = _mm_add_epi8(_mm_add_epi8(first, _mm_add_epi8(one, isCode)), _mm_add_epi8(isValue, valueCounts));
  l.bytes = _mm_blendv_epi8(b, next, isCode);
  l.longRuns = uint32_t(_mm_movemask_epi8(_mm_cmpgt_epi8(rest, four)));
  c.isCode = isCode;
  c.rest = rest;
  return l;
}

// The lanes' bytes into d, which gets at most 64 bytes; gives the end of what
// they make.
__attribute__((target("sse4.1"), always_inline)) inline uint8_t* writeLanes(const Lanes& l, uint8_t* d) {
  // Each group's entry, 32 times its index, in its 32-bit lane.
  const __m128i pairs = _mm_maddubs_epi16(l.counts, _mm_setr_epi8(1, 5, 1, 5, 1, 5, 1, 5, 1, 5, 1, 5, 1, 5, 1, 5));
  alignas(16) uint32_t at[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(pairs, _mm_setr_epi16(32, 800, 32, 800, 32, 800, 32, 800)));
  const uint8_t* const table = &Groups.entry[0][0];
#pragma GCC unroll 4
  for (int g = 0; g < 4; ++g) {
    const uint8_t* e = table + at[g];
    const __m128i pick = _mm_load_si128(reinterpret_cast<const __m128i*>(e));
    const __m128i bytes = g == 0 ? l.bytes : g == 1 ? _mm_srli_si128(l.bytes, 4) : g == 2 ? _mm_srli_si128(l.bytes, 8)
                                                                                          : _mm_srli_si128(l.bytes, 12);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(bytes, pick));
    d += e[16];
  }
  return d;
}

// n bytes v, cut at oEnd.
__attribute__((target("sse4.1"), always_inline)) inline void fillRun(uint8_t*& o, uint8_t* oEnd, uint8_t v, size_t n) {
  if (size_t(oEnd - o) >= 64) {
    const __m128i x = _mm_set1_epi8(char(v));
    for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16 * k), x);
  } else {
    if (n > size_t(oEnd - o)) n = size_t(oEnd - o);
    std::memset(o, v, n);
  }
  o += n;
}

// Only the lanes below `lanes` count.
__attribute__((target("sse4.1"), always_inline)) inline void keepLanes(Lanes& l, int lanes) {
  const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  l.counts = _mm_and_si128(l.counts, _mm_cmpgt_epi8(_mm_set1_epi8(char(lanes)), lane));
}

// A run longer than eight, whose code is lane `before` of the step at s: the
// lanes before it, then the run; s moves past it.
__attribute__((target("sse4.1"), always_inline)) inline void longRun(Lanes& l, int before, const uint8_t*& s,
                                                                   uint8_t*& o, uint8_t* oEnd) {
  keepLanes(l, before);
  o = writeLanes(l, o);
  const uint8_t* code = s + before;
  fillRun(o, oEnd, code[1], code[0] & 0x3Fu);
  s = code + 2;
}

// What the steps of 64 input bytes leave: where they stopped early, if they did.
enum class Stop { None, Room, LongRun };

// The four steps of the 64 bytes at s whose codes are given; with Checked,
// each first makes sure a whole step fits (else the caller has four).
template <bool Checked>
__attribute__((target("sse4.1"), always_inline)) inline Stop windowSteps(uint64_t codes, const uint8_t*& s,
                                                                       uint8_t*& o, uint8_t* oEnd, Carried& c,
                                                                       uint64_t& carry) {
  const __m128i codeBits = _mm_cvtsi64_si128(int64_t(codes));
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) {
    if (Checked && oEnd - o <= 64) {
      carry = k > 0 ? (codes >> (16 * k - 1)) & 1u : carry;
      return Stop::Room;
    }
    Lanes l = lanesOf(s, codeLanes(codeBits, k), c);
    if (l.longRuns != 0) [[unlikely]] {
      longRun(l, std::countr_zero(l.longRuns), s, o, oEnd);
      return Stop::LongRun;
    }
    o = writeLanes(l, o);
    s += 16;
  }
  carry = codes >> 63;
  return Stop::None;
}

// The steps while 65 input bytes remain: straight into the line while a whole
// step fits with a byte to spare (so the line is never full after one, and runs
// of none after its end are not taken), then through a buffer. A run longer
// than eight is filled after the lanes before it, and the next 64 bytes start
// after it.
__attribute__((target("sse4.1"), always_inline)) inline void steps(const uint8_t*& sRef, const uint8_t* sEnd,
                                                                 uint8_t*& oRef, uint8_t* oEnd) {
  const uint8_t* s = sRef;
  uint8_t* o = oRef;
  Carried c{_mm_setzero_si128(), _mm_setzero_si128()};
  uint64_t carry = 0;   // the last step's last byte is a code; its value is s[0]
  bool plain = false;   // long runs close together: left to the plain path
  // The codes of the next 64 bytes are found while this 64 are decoded, so that
  // the steps do not wait for them. Where a long run was, the next 64 bytes
  // start after it, and are first looked at for more.
  uint64_t codes = 0;
  if (sEnd - s >= 129) {
    codes = codesAt(s, 0);
    plain = longRunsAt(s, codes);
  }
  while (!plain && sEnd - s >= 129 && oEnd - o > 64) {
    const uint64_t nextCodes = codesAt(s + 64, codes >> 63);
    const uint8_t* const start = s;
    const Stop stop = oEnd - o > 4 * 64 ? windowSteps<false>(codes, s, o, oEnd, c, carry)
                                        : windowSteps<true>(codes, s, o, oEnd, c, carry);
    if (stop == Stop::Room) break;
    if (stop == Stop::LongRun) [[unlikely]] {
      carry = 0;
      c = Carried{_mm_setzero_si128(), _mm_setzero_si128()};
      if (sEnd - s < 129) break;
      // The codes after the run are those already found, from a new start.
      const int shift = int(s - start);
      codes = shift < 64 ? codes >> shift | nextCodes << (64 - shift) : codesAt(s, 0);
      plain = longRunsAt(s, codes);
      continue;
    }
    codes = nextCodes;
  }
  // The end of the line: a step at a time into a buffer.
  while (!plain && sEnd - s >= 65 && o < oEnd) {
    const uint64_t stepCodes = codesAt(s, carry);
    Lanes l = lanesOf(s, codeLanes(_mm_cvtsi64_si128(int64_t(stepCodes)), 0), c);
    const int before = l.longRuns != 0 ? std::countr_zero(l.longRuns) : 16;
    if (before < 16) keepLanes(l, before);
    alignas(16) uint8_t made[64];
    const size_t length = size_t(writeLanes(l, made) - made), room = size_t(oEnd - o);
    if (length < room) {
      std::memcpy(o, made, length);
      o += length;
      if (before < 16) {
        const uint8_t* code = s + before;
        fillRun(o, oEnd, code[1], code[0] & 0x3Fu);
        s = code + 2;
        carry = 0;
        c = Carried{_mm_setzero_si128(), _mm_setzero_si128()};
      } else {
        carry = (stepCodes >> 15) & 1u;
        s += 16;
      }
      continue;
    }
    // The line ends in this step, in the lane that reaches its end; a code
    // there takes its value with it.
    std::memcpy(o, made, room);
    o = oEnd;
    alignas(16) uint8_t counts[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(counts), l.counts);
    size_t sum = 0;
    int at = 0;
    while ((sum += counts[at]) < room) ++at;
    s += at + 1 + int((stepCodes >> at) & 1u);
    carry = 0;
  }
  if (carry != 0) {   // the rest of a run whose code ended the last step
    const uint32_t count = s[-1] & 0x3Fu;
    fillRun(o, oEnd, s[0], count - (count < 4 ? count : 4));
    ++s;
  }
  sRef = s;
  oRef = o;
}

// The same steps in the three-operand encoding where the processor has it, which
// saves the register copies of the two-operand one.
__attribute__((target("sse4.1"))) void stepsSse41(const uint8_t*& s, const uint8_t* sEnd, uint8_t*& o, uint8_t* oEnd) {
  steps(s, sEnd, o, oEnd);
}
__attribute__((target("avx"))) void stepsAvx(const uint8_t*& s, const uint8_t* sEnd, uint8_t*& o, uint8_t* oEnd) {
  steps(s, sEnd, o, oEnd);
}
const auto stepsHere = __builtin_cpu_supports("avx") ? stepsAvx : stepsSse41;

}  // namespace

void shuffleDecode(const uint8_t*& s, const uint8_t* sEnd, uint8_t*& o, uint8_t* oEnd) { stepsHere(s, sEnd, o, oEnd); }
#endif
