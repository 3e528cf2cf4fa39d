// The shuffle kernel of the 8-bit to 16-colour conversion, written once for byte
// vectors of 16 and of 32 lanes; included only by the files that build it for an
// instruction set (their compile options enable it), and internal to each. It
// includes nothing with inline functions that other files share: such a function
// built here with the wider instruction set could be the copy the linker keeps.
#pragma once
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "pcx/row_convert_sliced.h"

namespace {

typedef uint8_t Bytes16 __attribute__((vector_size(16)));
inline Bytes16 shuffle(Bytes16 t, Bytes16 i) { return Bytes16(_mm_shuffle_epi8(__m128i(t), __m128i(i))); }
inline Bytes16 shiftDown4(Bytes16 a) { return Bytes16(_mm_srli_epi16(__m128i(a), 4)); }
inline uint32_t topBits(Bytes16 a) { return uint32_t(_mm_movemask_epi8(__m128i(a))); }
#if defined(__AVX2__)
typedef uint8_t Bytes32 __attribute__((vector_size(32)));
inline Bytes32 shuffle(Bytes32 t, Bytes32 i) { return Bytes32(_mm256_shuffle_epi8(__m256i(t), __m256i(i))); }
inline Bytes32 shiftDown4(Bytes32 a) { return Bytes32(_mm256_srli_epi16(__m256i(a), 4)); }
inline uint32_t topBits(Bytes32 a) { return uint32_t(_mm256_movemask_epi8(__m256i(a))); }
#endif

template <typename V>
inline V load(const uint8_t* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Reverse turns round the pixels of each 8-pixel group, so that a byte mask,
// whose lane 0 is its lowest bit, puts the leftmost pixel in bit 7; lane i of
// BitOf holds 1 << (i & 7).
alignas(32) constexpr uint8_t Reverse[32] = {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                             7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8};
alignas(32) constexpr uint8_t BitOf[32] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128,
                                           1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};

template <typename V>
inline void slicedSteps(const uint8_t* s, uint8_t* const p[4], uint32_t steps, const SlicedMap& t) {
  constexpr int Lanes = sizeof(V);
  const V reverse = load<V>(Reverse), bitOf = load<V>(BitOf);
  const V top = V{} + 0x80, middle = V{} + 0x70;
  V low[4], high[4];
  for (int k = 0; k < 4; ++k) {
    low[k] = load<V>(t.low[k]);
    high[k] = load<V>(t.high[k]);
  }
  for (uint32_t n = 0; n < steps; ++n, s += SliceStep) {
    uint32_t planeBits[4] = {};
    for (int b = 0; b < int(SliceStep) / Lanes; ++b) {
      const V v = shuffle(load<V>(s + Lanes * b), reverse);
      // A shuffle reads bits 0-3 of the index and gives 0 where bit 7 is set: v
      // finds the pixels of 00h-7Fh in the low tables, v ^ 80h those of 80h-FFh
      // in the high ones; m is the bit of each pixel's entry.
      const V c = v ^ top;
      const V m = shuffle(bitOf, shiftDown4(v & middle));
      for (int k = 0; k < 4; ++k) {
        const V x = shuffle(low[k], v) | shuffle(high[k], c);
        planeBits[k] |= topBits(V((x & m) == m)) << (Lanes * b);
      }
    }
    for (int k = 0; k < 4; ++k) std::memcpy(p[k] + 4 * n, &planeBits[k], 4);
  }
}

}  // namespace
