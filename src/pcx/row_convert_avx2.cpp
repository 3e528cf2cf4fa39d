// The shuffle kernel of the 8-bit to 16-colour conversion, 32 pixels at a time,
// for processors with AVX2 (this file is built with it enabled; the caller checks
// the processor). Even where the processor splits each 32-byte operation in two,
// half the instructions make it clearly faster than 16 at a time.
#if defined(__AVX2__)
#include "pcx/row_convert_sliced_steps.h"

void slicedStepsAvx2(const uint8_t* s, uint8_t* const p[4], uint32_t steps, const SlicedMap& t) {
  slicedSteps<Bytes32>(s, p, steps, t);
}
#endif
