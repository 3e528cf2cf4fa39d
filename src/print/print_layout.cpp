// The enlargement and start position of a printout.
#include "print/print_layout.h"

#include <algorithm>

PrintLayout choosePrintLayout(int w, int h, int xDots, int yDots, bool landscape) {
  PrintLayout layout;
  layout.limitX = landscape ? 10 : 8;
  layout.limitY = landscape ? 8 : 10;
  // Both axes are measured in the dots per inch down the paper: along y in
  // portrait, along x (which runs down the paper) in landscape.
  const int64_t dpi = std::max(1, landscape ? xDots : yDots);
  // k x w / dpi < limit, compared in whole numbers so that a size just at the
  // limit is never let through by rounding.
  for (int k = PrintScaleMax; k >= 1; --k) {
    if (int64_t{k} * w < layout.limitX * dpi && int64_t{k} * h < layout.limitY * dpi) {
      layout.scale = k;
      break;
    }
  }
  layout.widthInches = static_cast<double>(layout.scale) * w / static_cast<double>(dpi);
  layout.heightInches = static_cast<double>(layout.scale) * h / static_cast<double>(dpi);
  return layout;
}

int printStart(int pixels, int cellSide, int dotsPerInch, int limitInches) {
  return std::max(0, pixels * cellSide - dotsPerInch * limitInches);
}
