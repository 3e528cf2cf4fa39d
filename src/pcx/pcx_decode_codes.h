// What the paths of the run-length decoder share: telling run codes from the
// values of the codes before them, 64 input bytes at a time, and the step that
// decodes with byte shuffles.
#pragma once
#include <cstdint>

// The run codes among the high bytes (bit i: both top bits of byte i set) of a
// block that starts on a code: in each stretch of consecutive high bytes the
// first is a code, the next its value, and so on alternately, so a code sits on
// the stretch's own parity. Adding the even-placed stretch starts carries
// through exactly those stretches.
inline uint64_t runCodes(uint64_t high) {
  constexpr uint64_t Even = 0x5555555555555555ull;
  const uint64_t starts = high & ~(high << 1);
  const uint64_t evenStretches = high & ~(high + (starts & Even));
  return (evenStretches & Even) | (high & ~evenStretches & ~Even);
}

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define VANTOLY_DECODE_SHUFFLES 1
// Decodes with byte shuffles (SSE4.1; call only where the processor has them)
// from s, which lies on a whole code, while 65 input bytes remain and until the
// line is full; s and o move on, s onto a whole code. Leaves early, for the plain
// path, where long runs come close together.
void shuffleDecode(const uint8_t*& s, const uint8_t* sEnd, uint8_t*& o, uint8_t* oEnd);
#endif
