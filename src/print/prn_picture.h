// A decoded page as a picture: one pixel a dot, or stretched to the page's
// real proportions, and made smaller by a whole factor with grey levels.
#pragma once
#include <cstdint>

#include "print/prn_decode.h"

struct PrnPicture {
  uint32_t width = 0, height = 0;
  uint32_t scale = 1;
  // Dots of the page per `unit` pixels, across and down.
  uint32_t dotsAcross = 1, dotsDown = 1, unit = 1;
  bool grey = false;   // false: every pixel is a dot or no dot
};

// trueAspect stretches the direction with fewer dots per inch; scale >= 1
// makes the picture that many times smaller.
PrnPicture prnPicture(const PrnPage& page, bool trueAspect, uint32_t scale);
// Row y of the picture, one byte a pixel: 0 black, 255 white.
void prnPictureRow(const PrnPage& page, const PrnPicture& picture, uint32_t y, uint8_t* row);
