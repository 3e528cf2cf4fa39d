// Tests of the graphics library's drawing in every mode family: where pixels land in
// video memory, exclusive-or writing, line patterns, viewport clipping and bars.
#include <vector>
#include "graphics_fixture.h"

namespace {

// Each point is written through the library and read back twice, straight from memory by
// memoryPixel and through GetPixel, so a matching pair of mistakes in PutPixel and GetPixel still
// shows.
TEST(GraphicsDraw, PixelsLandWhereEachLayoutKeepsThem) {
  for (const GraphicsModeCase& m : ProgramModes) {
    bootGraphics(AdapterKind::Vga);
    ASSERT_TRUE(enterMode(m.driver, m.mode)) << m.name;
    // Columns 7 and 8 lie on either side of a byte boundary in the packed and planar layouts, the
    // odd rows reach the second CGA bank, and the corners touch the ends of the screen. The seven
    // points are distinct in every listed mode, which the count of 7 below depends on.
    const int points[][2] = {{0, 0}, {1, 1}, {m.width - 1, 0}, {7, 2}, {8, 3}, {m.width - 1, m.height - 1}, {m.width / 2 + 3, m.height / 2 + 1}};
    int i = 0;
    for (const auto& p : points) {
      // Colours run from 1 to maxColour and are never 0, since a black pixel would escape the
      // count. With maxColour 15 they go 1, 6, 11, 1 and so on; with 3 they go 1, 3, 2; with 1
      // they stay at 1.
      const int c = 1 + (i++ * 5) % m.maxColour;
      PutPixel(p[0], p[1], c);
      EXPECT_EQ(memoryPixel(p[0], p[1]), c) << m.name << " at " << p[0] << "," << p[1];
      EXPECT_EQ(GetPixel(p[0], p[1]), c) << m.name;
    }
    EXPECT_EQ(countNonZero(), 7) << m.name << ": nothing else changed";
    // Reading outside the screen gives 0 instead of touching memory, tested one column to the left
    // and one step past the bottom right corner.
    EXPECT_EQ(GetPixel(-1, 0), 0);
    EXPECT_EQ(GetPixel(m.width, m.height), 0);
  }
}

TEST(GraphicsDraw, ExclusiveOrLinesAndRectanglesVanishWhenDrawnTwice) {
  // The pixels field is the exact number of distinct pixels. A line has one for each step of its
  // longer axis plus one: 3 to 150 gives 148. A rectangle counts its corners with the horizontal
  // sides, so 5,5 to 60,40 has two rows of 56 and two columns of 34. Flat rectangles shrink to a
  // single line.
  struct Shape { int x1, y1, x2, y2; bool rect; int pixels; };
  const Shape shapes[] = {{3, 4, 150, 90, false, 148},  {0, 0, 10, 5, false, 11}, {4, 0, 0, 9, false, 10},  {10, 10, 10, 10, false, 1}, {5, 5, 60, 40, true, 2 * 56 + 2 * 34},
                          {7, 20, 7, 60, true, 41},     {12, 9, 40, 9, true, 29},  {50, 50, 51, 51, true, 4},
                          {100, 3, 20, 80, false, 81}};
  for (const GraphicsModeCase& m : ProgramModes) {
    bootGraphics(AdapterKind::Vga);
    ASSERT_TRUE(enterMode(m.driver, m.mode)) << m.name;
    SetWriteMode(XorPut);
    // On a blank screen, exclusive-or with maxColour leaves maxColour itself. A pixel written
    // twice by one shape, such as a shared corner, would fall back to 0 and lower the count.
    SetColor(m.maxColour);
    for (const Shape& s : shapes) {
      if (s.rect) Rectangle(s.x1, s.y1, s.x2, s.y2);
      else Line(s.x1, s.y1, s.x2, s.y2);
      EXPECT_EQ(countPixels(m.maxColour), s.pixels) << m.name << " every pixel once";
      if (s.rect) Rectangle(s.x2, s.y2, s.x1, s.y1);  // corners and ends given the other way round
      else Line(s.x2, s.y2, s.x1, s.y1);
      // The reversed drawing has to hit the same pixels for the screen to come out blank. For
      // slanted lines such as 0,0 to 10,5, which pass halfway between rows, rounding must
      // therefore not depend on direction. The blank screen is also the starting point of the next
      // shape.
      EXPECT_EQ(countNonZero(), 0) << m.name;
    }
  }
}

TEST(GraphicsDraw, XorCombinesWithWhatIsThere) {
  bootGraphics();
  ASSERT_TRUE(enterMode(VgaDriver, 2));
  PutPixel(10, 10, 5);
  SetWriteMode(XorPut);
  SetColor(3);
  // A line whose ends coincide draws one pixel. Here 5 xor 3 is 6; after the switch to CopyPut the
  // same line simply leaves 3.
  Line(10, 10, 10, 10);
  EXPECT_EQ(GetPixel(10, 10), 6);
  SetWriteMode(CopyPut);
  Line(10, 10, 10, 10);
  EXPECT_EQ(GetPixel(10, 10), 3);
}

// The pattern starts at the first point given to Line, whatever the direction, and repeats after
// 16 pixels. The solid and dashed cases pass pattern 0, which must be ignored, because the
// argument counts for UserBitLn alone.
TEST(GraphicsDraw, PatternsStayInStepAlongTheLine) {
  struct Case { const char* name; int style; uint16_t pattern; const char* expect; };
  const Case cases[] = {
      {"solid", SolidLn, 0, "################"},
      {"user", UserBitLn, 0xF00F, "####........####"},
      {"user odd", UserBitLn, 0x8001, "#..............#"},
      {"dashed", DashedLn, 0, "####....####...."},
  };
  for (const Case& c : cases) {
    bootGraphics();
    ASSERT_TRUE(enterMode(VgaDriver, 2));
    SetLineStyle(c.style, c.pattern, NormWidth);
    LineSettings ls;
    GetLineSettings(ls);
    EXPECT_EQ(ls.lineStyle, c.style);
    SetColor(15);
    Line(0, 5, 31, 5);       // two rounds of the pattern
    Line(40, 7, 40, 38);     // vertically
    // From 100 down to 69 is 32 pixels, as in the other two lines. The three lines do not cross,
    // so none disturbs another's gaps.
    Line(100, 20, 69, 20);   // right to left, starting from the first point
    for (int i = 0; i < 32; ++i) {
      const bool on = c.expect[i % 16] == '#';
      EXPECT_EQ(GetPixel(i, 5) == 15, on) << c.name << " horizontal " << i;
      EXPECT_EQ(GetPixel(40, 7 + i) == 15, on) << c.name << " vertical " << i;
      EXPECT_EQ(GetPixel(100 - i, 20) == 15, on) << c.name << " reversed " << i;
    }
  }
}

TEST(GraphicsDraw, ClippedLinesKeepTheirPixelsAndPattern) {
  // Lines drawn through a viewport show exactly the pixels of the same lines drawn
  // unclipped, inside the viewport, and nothing outside it.
  const int lines[][4] = {{-40, -13, 200, 77}, {150, -30, 20, 160}, {-500, 30, 900, 31},
                          {60, -1000, 61, 1000}, {-30000, -20000, 30000, 20000}};
  for (const auto& l : lines) {
    bootGraphics();
    ASSERT_TRUE(enterMode(VgaDriver, 2));
    // An irregular pattern reveals a phase error: if clipping restarted it at the viewport edge
    // instead of counting the skipped pixels, the bits would no longer match the reference. The
    // longest line spans 60000 by 40000, whose product of 2,400,000,000 exceeds a signed 32-bit
    // integer.
    SetLineStyle(UserBitLn, 0xE4C9, NormWidth);
    SetColor(15);
    // The reference is shifted by 50,40, the origin of the viewport set later, so both drawings
    // cover the same screen positions.
    Line(l[0] + 50, l[1] + 40, l[2] + 50, l[3] + 40);
    std::vector<int> full(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) full[y * 640 + x] = memoryPixel(x, y);
    // The reference has to be wiped before the second drawing. Colour and line style are not set
    // again, so they must survive both this call and SetViewPort.
    ClearDevice();
    SetViewPort(50, 40, 130, 100, true);
    Line(l[0], l[1], l[2], l[3]);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= 50 && x <= 130 && y >= 40 && y <= 100;
        ASSERT_EQ(memoryPixel(x, y), inside ? full[y * 640 + x] : 0) << x << "," << y;
      }
  }
}

TEST(GraphicsDraw, ViewportMovesTheOriginAndClipsEverything) {
  bootGraphics();
  ASSERT_TRUE(enterMode(VgaDriver, 2));
  SetViewPort(100, 50, 199, 149, true);
  SetColor(14);
  SetFillStyle(SolidFill, 2);
  PutPixel(0, 0, 9);
  EXPECT_EQ(memoryPixel(100, 50), 9);
  // The viewport is 100 pixels wide, so local columns -1 and 100 are the first ones outside it, at
  // screen columns 99 and 200.
  PutPixel(-1, 0, 9);
  PutPixel(100, 0, 9);
  // Local rows 0 to 10 of the bar become screen rows 50 to 60. Of the rectangle, just the top edge
  // crosses the viewport, and the line falls on screen row 110.
  Bar(-50, -50, 300, 10);
  Rectangle(-10, 20, 120, 200);
  Line(-5, 60, 500, 60);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (x < 100 || x > 199 || y < 50 || y > 149) {
        ASSERT_EQ(memoryPixel(x, y), 0) << x << "," << y;
      }
    }
  EXPECT_EQ(memoryPixel(199, 60), 2) << "bar reaches the right edge";
  EXPECT_EQ(memoryPixel(199, 110), 14) << "line reaches the right edge";
  // Without clipping the origin still moves but drawing may leave the viewport.
  SetViewPort(100, 50, 199, 149, false);
  PutPixel(-1, 0, 9);
  EXPECT_EQ(memoryPixel(99, 50), 9);
  PutPixel(-200, 0, 9);  // off the screen: ignored
  ClearViewPort();
  EXPECT_EQ(memoryPixel(150, 100), 0);
  EXPECT_EQ(memoryPixel(99, 50), 9) << "ClearViewPort keeps what lies outside";
  SetViewPort(0, 0, 640, 479, true);
  EXPECT_EQ(GraphResult(), grError) << "a viewport past the screen is refused";
}

TEST(GraphicsDraw, BarFillsWithoutOutline) {
  for (const GraphicsModeCase& m : ProgramModes) {
    bootGraphics();
    ASSERT_TRUE(enterMode(m.driver, m.mode)) << m.name;
    // The fill differs from the outline colour wherever the mode has more than two colours, so an
    // outline drawn by Bar would be noticed there.
    const int outline = m.maxColour, fill = m.maxColour == 1 ? 1 : 2;
    SetColor(outline);
    SetFillStyle(SolidFill, fill);
    Bar(13, 7, 3, 27);  // corners in either order
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 30; ++x) {
        const bool inside = x >= 3 && x <= 13 && y >= 7 && y <= 27;
        ASSERT_EQ(memoryPixel(x, y), inside ? fill : 0) << m.name << " " << x << "," << y;
      }
    // Empty fill has to write 0 rather than skip the pixels. Column 7 is checked next because it
    // shares a byte with the cleared columns in the packed and planar layouts.
    SetFillStyle(EmptyFill, 0);
    Bar(5, 9, 6, 10);
    EXPECT_EQ(memoryPixel(5, 9), 0) << "empty fill clears";
    EXPECT_EQ(memoryPixel(7, 9), fill);
  }
}

TEST(GraphicsDraw, WideBarsMatchPixelByPixelFill) {
  // Spans start and end on every bit position of a byte.
  for (const GraphicsModeCase& m : ProgramModes) {
    bootGraphics();
    ASSERT_TRUE(enterMode(m.driver, m.mode)) << m.name;
    // The end column start * 7 + 3 runs 3, 10, 17, 24 up to 59, so its position within a byte
    // takes all eight values as well. Start 0 keeps the whole span inside one byte of a one-bit
    // layout, while the others cross into further bytes.
    for (int start = 0; start < 9; ++start) {
      const int colour = (start % m.maxColour) + 1;
      SetFillStyle(SolidFill, colour);
      Bar(start, start, start * 7 + 3, start);
      for (int x = 0; x < 100; ++x)
        ASSERT_EQ(memoryPixel(x, start), x >= start && x <= start * 7 + 3 ? colour : 0) << m.name << " " << start << "," << x;
    }
  }
}

TEST(GraphicsDraw, CurrentPositionFollowsLineTo) {
  bootGraphics();
  ASSERT_TRUE(enterMode(EgaDriver, 1));
  MoveTo(10, 20);
  LineTo(30, 20);
  EXPECT_EQ(GetX(), 30);
  EXPECT_EQ(GetY(), 20);
  // No colour was set, so this also fixes 15 as the drawing colour after entering the mode. Both
  // end points belong to the line.
  EXPECT_EQ(GetPixel(10, 20), 15);
  EXPECT_EQ(GetPixel(30, 20), 15);
}

TEST(GraphicsDraw, ThickLinesAreThreePixelsAcross) {
  bootGraphics();
  ASSERT_TRUE(enterMode(VgaDriver, 2));
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetColor(15);
  Line(10, 20, 50, 20);
  // A steep line is widened across columns, a flat one across rows. On row 12 the centre is still
  // column 100, which gives columns 99 to 101.
  Line(100, 10, 101, 60);
  for (int y = 18; y <= 22; ++y) EXPECT_EQ(GetPixel(30, y) == 15, y >= 19 && y <= 21) << y;
  for (int x = 97; x <= 104; ++x) EXPECT_EQ(GetPixel(x, 12) == 15, x >= 99 && x <= 101) << x;
  SetLineStyle(SolidLn, 0, 2);
  EXPECT_EQ(GraphResult(), grError) << "only thickness 1 and 3";
}

TEST(GraphicsDraw, EveryDrawingOperationTellsTheWindow) {
  struct Case { const char* name; void (*draw)(); };
  const Case cases[] = {
      {"PutPixel", [] { PutPixel(1, 1, 3); }},
      {"Line", [] { Line(0, 0, 5, 5); }},
      {"Rectangle", [] { Rectangle(0, 0, 5, 5); }},
      {"Bar", [] { Bar(0, 0, 5, 5); }},
      {"ClearDevice", [] { ClearDevice(); }},
      {"ClearViewPort", [] { ClearViewPort(); }},
      {"OutTextXY", [] { OutTextXY(3, 3, "Hi"); }},
      {"PutImage", [] {
         // The header stores width minus 1 and height minus 1 as little-endian words, so this is
         // an 8 by 1 image. In this mode it needs four data bytes, one per plane.
         static uint8_t img[4 + 4 * 2] = {7, 0, 0, 0};
         PutImage(3, 3, img, CopyPut);
       }},
  };
  bootGraphics();
  ASSERT_TRUE(enterMode(VgaDriver, 2));
  for (const Case& c : cases) {
    // The counter is read afresh for each case because it keeps growing. It has to rise even for
    // ClearViewPort, which follows ClearDevice and finds the screen already blank.
    const uint64_t before = videoChangeCount();
    c.draw();
    EXPECT_GT(videoChangeCount(), before) << c.name;
  }
}

TEST(GraphicsDraw, NothingIsDrawnBeforeGraphicsIsEntered) {
  bootGraphics();
  // The byte is set to a known value first. All three calls below include pixel 0,0, which would
  // land in the first byte of video memory.
  planeMemory(0)[0] = 0;
  Line(0, 0, 100, 100);
  Bar(0, 0, 10, 10);
  PutPixel(0, 0, 1);
  EXPECT_EQ(planeMemory(0)[0], 0);
  EXPECT_EQ(cgaMemory()[0], 0);
}

}  // namespace
