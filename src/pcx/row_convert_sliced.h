// The 8-bit to 16-colour conversion by byte shuffles (not for other modules):
// the map bit-sliced into tables that a shuffle looks up, and the kernels, each
// built in a file of its own with that instruction set enabled.
#pragma once
#include <cstdint>

// A shuffle looks up 16 entries of 16, so the map is cut into bit slices: for
// plane k, low[k][lo] holds in bit h the bit k of colourMap[16h + lo] for
// h = 0..7, and high[k][lo] the same for h = 8..15; a pixel v finds its bit in
// lane v & 15 of one table, at bit (v >> 4) & 7. Each table is held twice, as a
// 32-byte shuffle looks up each half of its index in its own half of the table.
struct SlicedMap {
  alignas(32) uint8_t low[4][32] = {};
  alignas(32) uint8_t high[4][32] = {};
};
void buildSlicedMap(const uint8_t map[256], SlicedMap& t);

// Pixels a step: each step writes 4 bytes of every plane.
constexpr uint32_t SliceStep = 32;

// `steps` steps of pixels from s into the four planes p. Present only where the
// compiler targets x86 (SSE2); each needs its instruction set at run time.
void slicedStepsSsse3(const uint8_t* s, uint8_t* const p[4], uint32_t steps, const SlicedMap& t);
void slicedStepsAvx(const uint8_t* s, uint8_t* const p[4], uint32_t steps, const SlicedMap& t);
void slicedStepsAvx2(const uint8_t* s, uint8_t* const p[4], uint32_t steps, const SlicedMap& t);
