// The shuffle kernel of the 8-bit to 16-colour conversion, 16 pixels at a time,
// for processors with SSSE3 (this file is built with it enabled; the caller
// checks the processor).
#if defined(__SSSE3__)
#include "pcx/row_convert_sliced_steps.h"

void slicedStepsSsse3(const uint8_t* s, uint8_t* const p[4], uint32_t steps, const SlicedMap& t) {
  slicedSteps<Bytes16>(s, p, steps, t);
}
#endif
