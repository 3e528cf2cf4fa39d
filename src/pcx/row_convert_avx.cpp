// The shuffle kernel of the 8-bit to 16-colour conversion, 16 pixels at a time,
// for processors with AVX but not AVX2 (this file is built with AVX enabled; the
// caller checks the processor): its three-operand instructions save the copies
// of the tables that each SSSE3 shuffle overwrites, about a sixth of the time.
#if defined(__AVX__)
#include "pcx/row_convert_sliced_steps.h"

void slicedStepsAvx(const uint8_t* s, uint8_t* const p[4], uint32_t steps, const SlicedMap& t) {
  slicedSteps<Bytes16>(s, p, steps, t);
}
#endif
