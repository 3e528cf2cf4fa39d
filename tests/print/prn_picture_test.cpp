// Decoded pages as pictures: sizes with true proportions and scaling, and the
// grey of a pixel as the share of printed dots it covers.
#include <gtest/gtest.h>

#include <vector>

#include "print/prn_picture.h"

namespace {

struct SizeCase {
  const char* what;
  uint32_t width, height;
  uint16_t hDpi, vDpi;
  bool trueAspect;
  uint32_t scale;
  uint32_t pictureWidth, pictureHeight;
  bool grey;
};

TEST(PrnPicture, Sizes) {
  const SizeCase cases[] = {
      {"a dot a pixel", 768, 288, 120, 72, false, 1, 768, 288, false},
      {"120 x 72 stretched down", 768, 288, 120, 72, true, 1, 768, 480, false},
      {"360 x 180 stretched down", 1080, 360, 360, 180, true, 1, 1080, 720, false},
      {"square dots stay", 300, 300, 300, 300, true, 1, 300, 300, false},
      {"a finer vertical stretches across", 10, 10, 60, 180, true, 1, 30, 10, false},
      {"half, rounded up", 5, 3, 120, 72, false, 2, 3, 2, true},
      {"stretched and a quarter", 768, 288, 120, 72, true, 4, 192, 120, true},
      {"scale larger than the page", 3, 8, 120, 72, false, 64, 1, 1, true},
  };
  for (const SizeCase& c : cases) {
    std::vector<uint8_t> bits((c.width + 7) / 8 * c.height, 0);
    PrnPage page;
    page.bits = bits.data();
    page.width = c.width;
    page.height = c.height;
    page.rowBytes = (c.width + 7) / 8;
    page.hDpi = c.hDpi;
    page.vDpi = c.vDpi;
    const PrnPicture p = prnPicture(page, c.trueAspect, c.scale);
    EXPECT_EQ(p.width, c.pictureWidth) << c.what;
    EXPECT_EQ(p.height, c.pictureHeight) << c.what;
    EXPECT_EQ(p.grey, c.grey) << c.what;
  }
}

// A 4 x 4 page: the top-left 2 x 2 all dots, the top-right one dot of four,
// the bottom half blank but for its last dot.
TEST(PrnPicture, PixelsAreTheShareOfDots) {
  const uint8_t bits[4] = {0xD0, 0xC0, 0x00, 0x10};
  PrnPage page;
  page.bits = bits;
  page.width = 4;
  page.height = 4;
  page.rowBytes = 1;
  page.hDpi = page.vDpi = 100;
  uint8_t row[4] = {};

  PrnPicture full = prnPicture(page, false, 1);
  prnPictureRow(page, full, 0, row);
  EXPECT_EQ(std::vector<uint8_t>(row, row + 4), (std::vector<uint8_t>{0, 0, 255, 0}));
  prnPictureRow(page, full, 3, row);
  EXPECT_EQ(std::vector<uint8_t>(row, row + 4), (std::vector<uint8_t>{255, 255, 255, 0}));

  PrnPicture half = prnPicture(page, false, 2);
  prnPictureRow(page, half, 0, row);
  EXPECT_EQ(row[0], 0);
  EXPECT_EQ(row[1], 191);   // one dot of four
  prnPictureRow(page, half, 1, row);
  EXPECT_EQ(row[0], 255);
  EXPECT_EQ(row[1], 191);
}

// Stretching repeats dot rows: at 120 x 72 dpi five picture rows cover three dot rows.
TEST(PrnPicture, TrueAspectRepeatsRows) {
  const uint8_t bits[3] = {0x80, 0x00, 0x80};
  PrnPage page;
  page.bits = bits;
  page.width = 1;
  page.height = 3;
  page.rowBytes = 1;
  page.hDpi = 120;
  page.vDpi = 72;
  PrnPicture p = prnPicture(page, true, 1);
  ASSERT_EQ(p.height, 5u);
  std::vector<uint8_t> column;
  for (uint32_t y = 0; y < p.height; ++y) {
    uint8_t pixel = 0;
    prnPictureRow(page, p, y, &pixel);
    column.push_back(pixel);
  }
  EXPECT_EQ(column, (std::vector<uint8_t>{0, 0, 255, 255, 0}));
}

}  // namespace
