// The rules of the clip screens: the view following the moving point, the blink
// rhythm and its outline on the screen, the outline bounds, clips cut to the
// picture and the size text.
#include <gtest/gtest.h>

#include <vector>

#include "clip/clip_draw.h"
#include "clip/clip_save.h"
#include "clip/manual_clip_state.h"
#include "image/image_ops.h"
#include "image/picture.h"
#include "image/view.h"
#include "platform/timer/timer.h"
#include "ui/ui_fixture.h"

namespace {

// A 504 x 358 view over a picture 900 x 700, both directions scrollable.
void useView(bool scrollX = true, bool scrollY = true) {
  // The window covers x 104 to 607 and y 40 to 397 on the screen. The tests below work out their
  // expected numbers from this corner and size.
  viewWindow = ViewWindow{104, 40, 504, 358};
  viewScroll = ScrollState{};
  viewScroll.canScrollX = scrollX;
  viewScroll.canScrollY = scrollY;
  // Gives 394 across and 340 down for the 900 x 700 picture.
  viewScroll.boundX = 900 - 504 - 2;
  viewScroll.boundY = 700 - 358 - 2;
  scrollStepX = 8;
  // As a mask, -8 clears the low three bits, so an aligned position is a multiple of 8: 53 becomes
  // 48.
  alignMask = -8;
  pixelsPerByte = 8;
}

TEST(ClipFollow, TheViewScrollsByTheFourRules) {
  struct Case {
    const char* what;
    int col, row;       // scroll position before
    int x, y;           // the moved point
    bool scrollX, scrollY;
    int wantCol, wantRow;
  };
  // The view shows columns col to col + 503. For x = 600 a column of 96 ends at 599, one short, so
  // the next step of 8 gives 104. Below the view the row is y - 358 + 4, so 400 gives 46 and 500
  // gives 146. To the left and above, the point itself is rounded down to a multiple of 8: 61
  // gives 56.
  const Case cases[] = {
      {"inside the view", 16, 20, 300, 200, true, true, 16, 20},
      {"past the right edge: whole steps", 0, 0, 510, 100, true, true, 8, 0},
      {"just past the right edge", 0, 0, 504, 100, true, true, 8, 0},
      {"left of the view: aligned down", 100, 0, 53, 100, true, true, 48, 0},
      {"below the view: four rows above the bottom", 0, 0, 100, 400, true, true, 0, 46},
      {"above the view: aligned down", 0, 100, 100, 61, true, true, 0, 56},
      {"past both edges at once", 0, 0, 600, 500, true, true, 104, 146},
      {"a picture no wider than the view", 0, 0, 600, 500, false, true, 0, 146},
      {"a picture no taller than the view", 0, 0, 600, 500, true, false, 104, 0},
  };
  for (const Case& c : cases) {
    // useView resets the scroll position to zero, so the starting column and row must be set after
    // it.
    useView(c.scrollX, c.scrollY);
    viewScroll.col = c.col;
    viewScroll.row = c.row;
    followPoint(c.x, c.y);
    EXPECT_EQ(viewScroll.col, c.wantCol) << c.what;
    EXPECT_EQ(viewScroll.row, c.wantRow) << c.what;
  }
}

TEST(ClipBlink, DueAfterTwoTicksAndRestartedAtMidnight) {
  struct Case {
    const char* what;
    uint32_t last, now;
    bool due;
    uint32_t lastAfter;
  };
  // A clock that is one tick back leaves the stored time alone. A fall from the last tick of the
  // day to 0 resets it to 0, and the two ticks are then counted from there, so a reading of 2 is
  // due and a reading of 0 is not.
  const Case cases[] = {
      {"one tick", 10, 11, false, 10},
      {"two ticks", 10, 12, true, 10},
      {"many ticks", 10, 400, true, 10},
      {"the clock one tick back", 10, 9, false, 10},
      {"past midnight", TicksPerDay - 1, 0, false, 0},
      {"past midnight, two ticks on", TicksPerDay - 1, 2, true, 0},
  };
  for (const Case& c : cases) {
    // blinkDue may change the time it is given, so each case passes a copy and checks it
    // afterwards.
    uint32_t last = c.last;
    EXPECT_EQ(blinkDue(last, c.now), c.due) << c.what;
    EXPECT_EQ(last, c.lastAfter) << c.what;
  }
  // The pattern turns right by one bit, and the bit that drops off the low end comes back at the
  // top: 0x0001 becomes 0x8000.
  EXPECT_EQ(rotateDashes(0xF0F0), 0x7878);
  EXPECT_EQ(rotateDashes(0x0001), 0x8000);
}

// The whole screen as colour numbers, read with the whole-screen viewport.
std::vector<int> screenNow() {
  drawOnScreen();
  std::vector<int> pixels = uitest::grab(0, 0, maxX, maxY);
  // Puts the view's drawing state back, because the callers go on with blinkStep after reading the
  // screen.
  drawOverView();
  return pixels;
}

TEST(ClipBlink, OutlineShowsVanishesAndCrawlsInsideTheView) {
  uitest::enterMode(ModeVgaHigh);
  uitest::clearScreen(1);
  useView();
  viewScroll.col = 96;
  viewScroll.row = 50;
  const std::vector<int> before = screenNow();
  Blink b;
  timerSet(1000);
  startBlink(b, SolidPattern);
  // Reaches left of the view: only the part inside the window is drawn.
  const PictureRect r{90, 60, 140, 90};
  blinkStep(b, r);
  EXPECT_EQ(screenNow(), before) << "drawn before two ticks passed";
  timerAdvance(2);
  blinkStep(b, r);
  EXPECT_TRUE(b.shown);
  EXPECT_EQ(b.last, 1001u) << "the blink time moves on by one tick";
  drawOnScreen();
  // The screen was cleared to colour 1, so the box encloses the outline alone. With the scroll at
  // column 96 and row 50, the right edge falls at 140 - 96 = 44 and the rows at 60 - 50 = 10 and
  // 90 - 50 = 40. The left edge would fall at 90 - 96 = -6 and is cut to 0.
  const Rect ink = uitest::inkBox(1, 0, 0, maxX, maxY);
  EXPECT_EQ(ink.x1, viewWindow.x) << "cut at the view's left edge";
  EXPECT_EQ(ink.x2, viewWindow.x + 44);
  EXPECT_EQ(ink.y1, viewWindow.y + 10);
  EXPECT_EQ(ink.y2, viewWindow.y + 40);
  EXPECT_EQ(GetPixel(viewWindow.x + 20, viewWindow.y + 10), 1 ^ maxColour) << "the first outline is solid";
  drawOverView();
  // One tick is enough here: the stored time is 1001 and the clock now reads 1003, which is two
  // apart.
  timerAdvance(1);
  blinkStep(b, r);
  EXPECT_FALSE(b.shown);
  // 0x7878 is 0xF0F0 turned once, although the blink began with SolidPattern, so the next showing
  // is dashed.
  EXPECT_EQ(b.pattern, 0x7878) << "the dashes move on when the outline vanishes";
  EXPECT_EQ(screenNow(), before) << "the outline left something behind";
  timerAdvance(1);
  blinkStep(b, r);
  EXPECT_TRUE(b.shown);
  // Called while the outline is visible, so it has to erase the dashed pattern and not the solid
  // one.
  unblink(b, r);
  EXPECT_FALSE(b.shown);
  EXPECT_EQ(screenNow(), before) << "unblink left the dashed outline behind";
  drawOnScreen();
}

TEST(ClipOutline, BoundsAreCutToTheWidenedView) {
  useView();
  viewScroll.col = 96;
  viewScroll.row = 50;
  struct Case {
    const char* what;
    PictureRect r;
    Rect want;
  };
  // Window 104..607 x 40..397; widened: 88..608 x 24..398.
  const Case cases[] = {
      {"inside", {150, 100, 200, 120}, {158, 90, 208, 110}},
      {"corners reversed", {200, 120, 150, 100}, {158, 90, 208, 110}},
      {"left of and above the view", {0, 0, 150, 100}, {88, 24, 158, 90}},
      {"right of and below the view", {500, 300, 899, 699}, {508, 290, 608, 398}},
      {"wholly outside", {800, 600, 850, 650}, {0, 0, -1, -1}},
  };
  for (const Case& c : cases) {
    const Rect got = outlineBounds(c.r);
    EXPECT_EQ(got.x1, c.want.x1) << c.what;
    EXPECT_EQ(got.y1, c.want.y1) << c.what;
    EXPECT_EQ(got.x2, c.want.x2) << c.what;
    EXPECT_EQ(got.y2, c.want.y2) << c.what;
  }
}

// The view copies whole bytes: a scroll column inside a byte shows the picture
// from the byte's first pixel, and the outline must stand over that picture.
TEST(ClipOutline, AColumnInsideAByteDrawsWhereThePictureIsShown) {
  useView();
  viewScroll.row = 0;
  const PictureRect r{300, 200, 340, 230};
  struct Case {
    int pixelsPerByte, col;
    int16_t wantX1;
  };
  // With 8 pixels a byte column 268 counts as 264, so x1 is 300 - 264 + 104 = 140. With one pixel
  // a byte 268 stands as it is and gives 136.
  const Case cases[] = {{8, 268, 140}, {8, 264, 140}, {4, 266, 140}, {1, 268, 136}};
  for (const Case& c : cases) {
    pixelsPerByte = c.pixelsPerByte;
    viewScroll.col = c.col;
    EXPECT_EQ(outlineBounds(r).x1, c.wantX1) << c.pixelsPerByte << " pixels a byte, column " << c.col;
  }
}

class ClipPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer.assign(ImageHeaderBytes + 16, 0);
    // The header describes rows of 113 bytes, enough for 900 pixels at eight a byte, and a last
    // row of 699. The buffer has no room for those rows, so tests on this fixture may use the
    // picture's shape but not its pixels.
    setImageHeader(buffer.data(), 113, 699);
    currentHeader.Xmax = 899;
    currentHeader.Ymax = 699;
    imageBuffer = buffer.data();
  }
  // imageBuffer points into the fixture's own vector and must not outlive it.
  void TearDown() override { imageBuffer = nullptr; }
  std::vector<uint8_t> buffer;
};

TEST_F(ClipPicture, StoredClipsAreCutToThePicture) {
  struct Case {
    const char* what;
    ClipRecord in;
    bool kept;
    ClipRecord want;
  };
  // Corners are inclusive, so 899 and 699 are the last valid column and row. A clip starting at
  // column 900 or ending at row -1 misses the picture by one pixel and is refused.
  const Case cases[] = {
      {"inside", {10, 20, 30, 40}, true, {10, 20, 30, 40}},
      {"corners reversed", {30, 40, 10, 20}, true, {10, 20, 30, 40}},
      {"one pixel at the last corner", {899, 699, 899, 699}, true, {899, 699, 899, 699}},
      {"past the right and bottom", {880, 690, 950, 750}, true, {880, 690, 899, 699}},
      {"left of and above the picture", {-5, -7, 3, 2}, true, {0, 0, 3, 2}},
      {"wholly right of it", {900, 10, 910, 20}, false, {}},
      {"wholly above it", {10, -20, 20, -1}, false, {}},
  };
  for (const Case& c : cases) {
    ClipRecord r = c.in;
    ASSERT_EQ(cutToPicture(r), c.kept) << c.what;
    // Nothing is expected of the coordinates of a refused clip.
    if (!c.kept) continue;
    EXPECT_EQ(r.x1, c.want.x1) << c.what;
    EXPECT_EQ(r.y1, c.want.y1) << c.what;
    EXPECT_EQ(r.x2, c.want.x2) << c.what;
    EXPECT_EQ(r.y2, c.want.y2) << c.what;
  }
}

TEST(ClipSize, WidthAndHeightOfTheRubberBand) {
  struct Case {
    int px, py, mx, my;
    const char* want;
  };
  // Both end pixels count, in either direction of the drag: 300 to 200 is 100 + 1 = 101 wide, and
  // a band that has not moved is 1x1.
  const Case cases[] = {
      {10, 10, 26, 26, "17x17"}, {10, 10, 10, 10, "1x1"}, {300, 80, 200, 30, "101x51"}, {0, 0, 899, 699, "900x700"},
  };
  for (const Case& c : cases) {
    ManualClip s;
    s.px = c.px;
    s.py = c.py;
    s.mx = c.mx;
    s.my = c.my;
    char text[24];
    formatClipSize(s, text);
    EXPECT_STREQ(text, c.want);
  }
}

}  // namespace
