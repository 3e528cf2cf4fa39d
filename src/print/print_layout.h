// Sizing a printout: the whole-number enlargement that fits the page limits,
// the page size that follows from it, and where the picture starts on a page
// it does not fit.
#pragma once
#include <cstdint>

constexpr int PrintScaleMax = 8;

struct PrintLayout {
  int scale = 1;                // dot rows per picture pixel down the paper
  double widthInches = 0.0;     // the page as openPage takes it (logical width and height)
  double heightInches = 0.0;
  int limitX = 8, limitY = 10;  // page limits along the logical x and y axes, whole inches
};

// w x h pixels; xDots, yDots: dots per inch along the page's logical axes.
// The largest scale 1 .. 8 whose printed size stays strictly inside the
// limits (8 x 10 inches portrait, 10 x 8 landscape); 1 when none does.
PrintLayout choosePrintLayout(int w, int h, int xDots, int yDots, bool landscape);

// The first dot of the picture along one axis: 0 when its cells fit the
// limit, else by how much they pass it.
int printStart(int pixels, int cellSide, int dotsPerInch, int limitInches);
