// Tests of screen images: sizes and layout per mode, exact save and restore at
// aligned and unaligned positions, the combining operations, and clipping.
#include <cstring>
#include <vector>
#include "graphics_fixture.h"

namespace {

// A busy, position-dependent picture over the whole screen.
void paintScreen(int maxColour) {
  // The remainder keeps colours between 0 and maxColour. At 1,1 the sum is 7 + 13 + 1 = 21, which
  // gives 5 in sixteen colours and 1 in four. The product term varies the step from row to row, so
  // a shifted or misplaced copy is likely to differ.
  for (int y = 0; y <= GetMaxY(); ++y)
    for (int x = 0; x <= GetMaxX(); ++x) PutPixel(x, y, (x * 7 + y * 13 + (x * y) % 5) % (maxColour + 1));
}

// Pixels are stored row after row, so x,y is found at y * width + x. They come from memoryPixel,
// which keeps the library's own reading out of the comparison.
std::vector<int> snapshot() {
  std::vector<int> s;
  for (int y = 0; y <= GetMaxY(); ++y)
    for (int x = 0; x <= GetMaxX(); ++x) s.push_back(memoryPixel(x, y));
  return s;
}

// The size is 4 header bytes plus rows of whole bytes. Seventeen pixels need 3 bytes a plane, so
// three rows of four planes make 36 + 4 = 40. Five pixels of 2 bits need 2 bytes. The largest case
// is 153604 bytes, too much for 16 bits.
TEST(GraphicsImage, SizeFollowsTheModeLayout) {
  struct Case { int driver, mode; int w, h; uint32_t size; };
  const Case cases[] = {
      {9, 2, 17, 3, 4 + 3 * 4 * 3},  // four planes of 3 bytes a row
      {17, 0, 8, 1, 4 + 4},          {1, 1, 5, 2, 4 + 2 * 2},  // 2 bits a pixel
      {1, 4, 9, 1, 4 + 2},           {2, 5, 640, 480, 4 + 480 * 80},
      {16, 0, 321, 2, 4 + 2 * 321},  {9, 2, 640, 480, 4 + 480 * 4 * 80},
  };
  for (const Case& c : cases) {
    bootGraphics();
    ASSERT_TRUE(enterMode(c.driver, c.mode));
    // The rectangle starts at 10,20, so the full-screen sizes reach past the edge. The size
    // follows from the corners alone and is not cut to the screen.
    EXPECT_EQ(ImageSize(10, 20, 10 + c.w - 1, 20 + c.h - 1), c.size) << c.driver << "/" << c.mode;
    EXPECT_EQ(ImageSize(10 + c.w - 1, 20 + c.h - 1, 10, 20), c.size) << "corners either way";
  }
}

TEST(GraphicsImage, PlanarImageHoldsTheIntensityPlaneFirst) {
  bootGraphics();
  ASSERT_TRUE(enterMode(VgaDriver, 2));
  PutPixel(0, 0, 8);   // plane 3 only
  PutPixel(9, 0, 1);   // plane 0 only
  PutPixel(1, 1, 6);   // planes 1 and 2
  std::vector<uint8_t> img(ImageSize(0, 0, 9, 1));
  GetImage(0, 0, 9, 1, img.data());
  // The header holds 9 and 1, width and height minus 1. Pixel 9 of row 0 is bit 6 of the second
  // byte, hence 40 at the end of plane 0, which comes last. Colour 6 on row 1 sets 40 in planes 2
  // and 1.
  const uint8_t expect[] = {9, 0, 1, 0,
                            0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,   // row 0: planes 3, 2, 1, 0
                            0x00, 0x00, 0x40, 0x00, 0x40, 0x00, 0x00, 0x00};  // row 1
  // The sizes have to agree before memcmp runs, because it reads as many bytes as the expected
  // table holds.
  ASSERT_EQ(img.size(), sizeof expect);
  EXPECT_EQ(0, std::memcmp(img.data(), expect, sizeof expect));
}

TEST(GraphicsImage, PackedLayoutsKeepTheLeftmostPixelInTheTopBits) {
  struct Case { int driver, mode; uint8_t first; };
  const Case cases[] = {{1, 1, 0xC0}, {1, 4, 0x80}, {2, 5, 0x80}, {16, 0, 0xFF}};
  for (const Case& c : cases) {
    bootGraphics();
    ASSERT_TRUE(enterMode(c.driver, c.mode));
    PutPixel(40, 30, GetMaxColor());
    std::vector<uint8_t> img(ImageSize(40, 30, 47, 30));
    GetImage(40, 30, 47, 30, img.data());
    // Byte 4 is the first one after the header. Column 40 is its leftmost pixel: the highest
    // colour fills two bits in the four-colour mode (C0), one bit in the two-colour modes (80) and
    // the whole byte in 256 colours (FF).
    EXPECT_EQ(img[4], c.first) << c.driver << "/" << c.mode;
  }
}

TEST(GraphicsImage, SaveAndRestoreIsExactEverywhere) {
  // The rectangles cover an aligned start, unaligned starts, a single pixel and one that comes
  // close to the far corner of a 320x200 screen.
  const int rects[][4] = {{0, 0, 63, 15}, {3, 5, 70, 40}, {17, 1, 17, 1}, {9, 9, 22, 30}, {160, 100, 318, 198}};
  for (const GraphicsModeCase& m : ProgramModes) {
    bootGraphics();
    ASSERT_TRUE(enterMode(m.driver, m.mode)) << m.name;
    paintScreen(m.maxColour);
    const std::vector<int> before = snapshot();
    for (const auto& r : rects) {
      std::vector<uint8_t> img(ImageSize(r[0], r[1], r[2], r[3]));
      GetImage(r[0], r[1], r[2], r[3], img.data());
      // Overwriting the area first means that a PutImage which did nothing would fail. Comparing
      // the whole screen afterwards also catches changes beside the rectangle.
      SetFillStyle(SolidFill, 1);
      Bar(r[0], r[1], r[2], r[3]);
      PutImage(r[0], r[1], img.data(), CopyPut);
      ASSERT_EQ(snapshot(), before) << m.name << " rect " << r[0] << "," << r[1];
      // Moved to another (unaligned) place it shows the same pixels there.
      const int dx = 5, dy = 3;
      // The shift of 5 changes the position within a byte in the packed and planar layouts. In
      // 320-column modes the last rectangle now reaches column 323, so the part past the edge is
      // left out of the comparison.
      PutImage(r[0] + dx, r[1] + dy, img.data(), CopyPut);
      for (int y = r[1]; y <= r[3]; ++y)
        for (int x = r[0]; x <= r[2] && x + dx < m.width && y + dy < m.height; ++x)
          ASSERT_EQ(memoryPixel(x + dx, y + dy), before[static_cast<size_t>(y) * m.width + x]) << m.name;
      // A null image only has to be survived; the repaint that follows also removes the moved
      // copy, so the saved picture is valid again for the next rectangle.
      PutImage(0, 0, nullptr, CopyPut);
      paintScreen(m.maxColour);
    }
  }
}

TEST(GraphicsImage, OperationsCombinePixelByPixel) {
  // The all argument is the highest colour and serves as a mask: inverting 5 in sixteen colours
  // gives 10, without the higher bits that ~ would set.
  struct Case { int op; int (*combine)(int screen, int image, int all); };
  const Case cases[] = {
      {CopyPut, [](int, int i, int) { return i; }},       {XorPut, [](int s, int i, int) { return s ^ i; }},
      {OrPut, [](int s, int i, int) { return s | i; }},   {AndPut, [](int s, int i, int) { return s & i; }},
      {NotPut, [](int, int i, int all) { return ~i & all; }},
  };
  // One mode stands for each memory layout: four planes, two bits, one bit and one byte a pixel.
  const int modes[][2] = {{9, 2}, {1, 1}, {2, 5}, {16, 0}};
  for (const auto& md : modes) {
    for (const Case& c : cases) {
      bootGraphics();
      ASSERT_TRUE(enterMode(md[0], md[1]));
      const int all = GetMaxColor();
      paintScreen(all);
      std::vector<uint8_t> img(ImageSize(0, 0, 20, 6));
      GetImage(0, 0, 20, 6, img.data());
      // Both operands are read before PutImage changes the screen. The 40 by 20 window leaves a
      // margin around the 21 by 7 image, where nothing may change.
      std::vector<int> screen(40 * 20), image(21 * 7);
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 21; ++x) image[y * 21 + x] = memoryPixel(x, y);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) screen[y * 40 + x] = memoryPixel(x + 100, y + 50);
      // The image was taken at column 0 and goes to column 103, so its bits must be shifted. Its
      // width of 21 also leaves a partly used last byte.
      PutImage(103, 55, img.data(), c.op);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
          const int ix = x - 3, iy = y - 5;
          const bool covered = ix >= 0 && ix < 21 && iy >= 0 && iy < 7;
          const int want = covered ? c.combine(screen[y * 40 + x], image[iy * 21 + ix], all) : screen[y * 40 + x];
          ASSERT_EQ(memoryPixel(x + 100, y + 50), want) << md[0] << "/" << md[1] << " op " << c.op << " " << x << "," << y;
        }
    }
  }
}

TEST(GraphicsImage, OffScreenPartsReadAsZeroAndAreNotWritten) {
  bootGraphics();
  ASSERT_TRUE(enterMode(VgaDriver, 2));
  SetFillStyle(SolidFill, 7);
  Bar(0, 0, 639, 479);
  // The rectangle is 16 by 8, and its first four columns and two rows lie off the screen.
  std::vector<uint8_t> img(ImageSize(-4, -2, 11, 5));
  GetImage(-4, -2, 11, 5, img.data());
  // This clears a black hole in the coloured screen, and the full viewport is restored before
  // drawing because coordinates are relative to it.
  SetViewPort(200, 200, 260, 260, true);
  ClearViewPort();
  SetViewPort(0, 0, 639, 479, true);
  PutImage(200, 200, img.data(), CopyPut);
  EXPECT_EQ(memoryPixel(203, 201), 0) << "the part above and left of the screen";
  // Screen pixel 0,0 sits at column 4, row 2 of the image, so it arrives at 204,202. The last
  // pixel lands at 215,207.
  EXPECT_EQ(memoryPixel(204, 202), 7);
  EXPECT_EQ(memoryPixel(215, 207), 7);
  // A restore that runs past the viewport is cut at its edge, on every side.
  SetViewPort(0, 0, 639, 479, true);
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, 639, 479);
  SetViewPort(300, 300, 305, 303, true);
  std::vector<uint8_t> full(ImageSize(0, 0, 15, 15));
  // The source must be drawn and read at the screen's own origin; under the small viewport these
  // coordinates would start at 300,300.
  SetViewPort(0, 0, 639, 479, true);
  SetFillStyle(SolidFill, 9);
  Bar(0, 0, 15, 15);
  GetImage(0, 0, 15, 15, full.data());
  Bar(0, 0, 15, 15);
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, 15, 15);
  SetViewPort(300, 300, 305, 303, true);
  // The image would cover 297 to 312 both ways, so the viewport cuts it on four sides and leaves 6
  // columns by 4 rows, the 24 pixels counted below.
  PutImage(-3, -3, full.data(), CopyPut);
  SetViewPort(0, 0, 639, 479, true);
  int inside = 0;
  for (int y = 290; y < 320; ++y)
    for (int x = 290; x < 320; ++x) {
      const bool in = x >= 300 && x <= 305 && y >= 300 && y <= 303;
      inside += memoryPixel(x, y) == 9;
      ASSERT_EQ(memoryPixel(x, y), in ? 9 : 0) << x << "," << y;
    }
  EXPECT_EQ(inside, 24);
  PutImage(700, 10, full.data(), CopyPut);  // entirely off the screen
  // Positions far outside must return without drawing, whatever the operation.
  PutImage(-20000, -20000, full.data(), XorPut);
}

}  // namespace
