// The enlargement, page size and start position of printouts.
#include <gtest/gtest.h>

#include "print/print_layout.h"

namespace {

struct LayoutCase {
  const char* what;
  int w, h, xDots, yDots;
  bool landscape;
  int scale;
  double width, height;
};

TEST(PrintLayout, LargestScaleInsideThePageLimits) {
  const LayoutCase cases[] = {
      // 2 x 320 / 72 = 8.9 inches is too wide.
      {"Epson FX portrait", 320, 200, 120, 72, false, 1, 320.0 / 72, 200.0 / 72},
      // 8 x 320 / 300 = 8.53 inches is too wide; 7 gives 7.47 x 4.67.
      {"LaserJet portrait", 320, 200, 300, 300, false, 7, 7 * 320.0 / 300, 7 * 200.0 / 300},
      // Across the paper the limit is 8 inches only for the height: 8 fits.
      {"LaserJet landscape", 320, 200, 300, 300, true, 8, 8 * 320.0 / 300, 8 * 200.0 / 300},
      // Landscape measures in the dots down the paper, along logical x.
      {"NEC landscape", 320, 200, 180, 360, true, 5, 5 * 320.0 / 180, 5 * 200.0 / 180},
      {"too wide even at 1", 800, 100, 240, 72, false, 1, 800.0 / 72, 100.0 / 72},
      {"tiny picture", 10, 10, 300, 300, false, 8, 80.0 / 300, 80.0 / 300},
      // Exactly at the limit is not inside it: 2 x 288 / 72 = 8.0.
      {"exactly 8 inches", 288, 10, 120, 72, false, 1, 288.0 / 72, 10.0 / 72},
  };
  for (const LayoutCase& c : cases) {
    const PrintLayout l = choosePrintLayout(c.w, c.h, c.xDots, c.yDots, c.landscape);
    EXPECT_EQ(l.scale, c.scale) << c.what;
    EXPECT_DOUBLE_EQ(l.widthInches, c.width) << c.what;
    EXPECT_DOUBLE_EQ(l.heightInches, c.height) << c.what;
    EXPECT_EQ(l.limitX, c.landscape ? 10 : 8) << c.what;
    EXPECT_EQ(l.limitY, c.landscape ? 8 : 10) << c.what;
  }
}

TEST(PrintLayout, StartOfAPictureWiderThanThePage) {
  // 800 pixels of 3 dots at 240 dpi pass the 8 inches by 480 dots.
  EXPECT_EQ(printStart(800, 3, 240, 8), 480);
  EXPECT_EQ(printStart(320, 1, 120, 8), 0);
  EXPECT_EQ(printStart(320, 7, 300, 8), 0);
}

}  // namespace
