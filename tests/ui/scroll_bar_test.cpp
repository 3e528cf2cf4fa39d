// Scroll bars: thumb positions, clicks on arrows and tracks, thumb drags, saved backgrounds, rounding.
#include <gtest/gtest.h>

#include <cstdlib>

#include "screen/layout.h"
#include "ui/panels.h"
#include "ui/scroll_bar.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::MouseStep;

// These tests draw the vertical and horizontal bar in an emulated video mode, act on them, and
// read the result from three places: the global bar records, the returned key codes and the screen
// pixels. Most act through setVThumb and setHThumb; the click and drag tests instead fill
// inputState with a press and queue mouse steps for the bar code to poll. Bars, input state and
// script are all shared globals, so each case puts back what it depends on. Tests that visit every
// mode must clear and redraw after each switch.
class ScrollBars : public ::testing::Test {
 protected:
  // The order matters: enterMode computes the layout and empties the mouse script, and clearing
  // the screen after drawing would wipe the bars.
  void SetUp() override {
    uitest::enterMode(ModeVgaHigh);
    uitest::clearScreen(0);
    drawVScrollBar();
    drawHScrollBar();
  }
  // Puts the mouse at (x, y) with the left button down, as a wait leaves it.
  void pressAt(int x, int y) {
    // A key left from an earlier case must not be mistaken for the result of this click.
    inputState.key = 0;
    inputState.buttons = ButtonLeft;
    inputState.mouseX = static_cast<int16_t>(x);
    inputState.mouseY = static_cast<int16_t>(y);
  }
};

TEST_F(ScrollBars, ThumbPositions) {
  enum Where { Top, Half, Bottom };
  struct Case {
    int pos, max;
    Where where;
  };
  // The callers' last position is one past max (the file list's last item) or two
  // (the view's last scroll row), so the ends of short ranges matter most.
  const Case cases[] = {
      {0, 10, Top},   {10, 10, Bottom}, {5, 10, Half},
      {0, -1, Top},                      // an empty list: the thumb sits at the top
      {1, -1, Bottom},                   // a picture a row taller than the view, scrolled to its end
      {0, 0, Top},    {1, 0, Bottom},    // a two-entry list, first and last entry
      {0, 1, Top},    {1, 1, Bottom},    {2, 1, Bottom},
      {0, 2, Top},    {1, 2, Half},      {2, 2, Bottom}, {3, 2, Bottom},
      {50, 10, Bottom}, {-3, 10, Top},
      {3000, 3000, Bottom}, {1500, 3000, Half}, {3002, 3000, Bottom},
  };
  auto expected = [](Where w, int travel) { return w == Top ? 0 : w == Bottom ? travel : divRounded(travel, 2); };
  for (const Case& c : cases) {
    setVThumb(c.pos, c.max);
    EXPECT_EQ(vScrollBar.thumbY, vScrollBar.track.y1 + thumbInsetY + expected(c.where, vScrollBar.travel))
        << c.pos << " of " << c.max;
    setHThumb(c.pos, c.max);
    EXPECT_EQ(hScrollBar.thumbX, hScrollBar.track.x1 + thumbInsetX + 1 + expected(c.where, hScrollBar.travel))
        << c.pos << " of " << c.max;
  }
}

// Setting a thumb and converting its offset back must return the same position, or a list would
// shift when its thumb is merely read.
TEST_F(ScrollBars, ThumbOffsetsMapBackToTheirPositions) {
  const int top = vScrollBar.track.y1 + thumbInsetY;
  for (int max : {1, 3, 19, 100}) {
    // With more positions than rows of travel, two positions would share a row and could not be
    // told apart.
    ASSERT_LE(max, vScrollBar.travel);
    for (int pos = 0; pos <= max; ++pos) {
      setVThumb(pos, max);
      EXPECT_EQ(thumbPosition(vScrollBar.thumbY - top, max, vScrollBar.travel), pos) << pos << " of " << max;
    }
  }
  // Degenerate input: an empty range or no travel gives 0 instead of a division by zero, and an
  // offset of 500 on a travel of 100 stops at the maximum, 10.
  EXPECT_EQ(thumbPosition(5, 0, 100), 0);
  EXPECT_EQ(thumbPosition(5, 10, 0), 0);
  EXPECT_EQ(thumbPosition(500, 10, 100), 10);
}

TEST_F(ScrollBars, MovingTheThumbPutsTheTrackBack) {
  // In every mode: the thumb's saved background must hold its whole screen image,
  // or its old places keep a copy of the thumb.
  for (int mode = 0; mode < VideoModeCount; ++mode) {
    uitest::enterMode(mode);
    uitest::clearScreen(0);
    drawVScrollBar();
    drawHScrollBar();
    const char* m = uitest::modeName(mode);
    // References, not copies: thumbY and thumbX read further down are those of the last move.
    const VScrollBar& v = vScrollBar;
    const HScrollBar& h = hScrollBar;
    // Grabbed before the first thumb is set, so these are the reference images of the tracks.
    const auto vTrack = uitest::grab(v.track.x1, v.track.y1, v.track.x2, v.track.y2);
    const auto hTrack = uitest::grab(h.track.x1, h.track.y1, h.track.x2, h.track.y2);
    // Start, far end, then between: two old places have to be restored, and the final thumb hides
    // only its own.
    for (int pos : {0, 10, 3}) {
      setVThumb(pos, 10);
      setHThumb(pos, 10);
    }
    const auto vNow = uitest::grab(v.track.x1, v.track.y1, v.track.x2, v.track.y2);
    const auto hNow = uitest::grab(h.track.x1, h.track.y1, h.track.x2, h.track.y2);
    // Only the thumbs' own pixels differ from the bare tracks.
    const int vWidth = v.track.x2 - v.track.x1 + 1;
    for (int y = v.track.y1; y <= v.track.y2; ++y) {
      // The thumb covers thumbY to thumbY + thumbH inclusive, so thumbH is one less than its
      // number of rows.
      if (y >= v.thumbY && y <= v.thumbY + v.thumbH) continue;
      for (int x = 0; x < vWidth; ++x)
        ASSERT_EQ(vNow[(y - v.track.y1) * vWidth + x], vTrack[(y - v.track.y1) * vWidth + x]) << m << " row " << y;
    }
    const int hWidth = h.track.x2 - h.track.x1 + 1;
    for (int y = h.track.y1; y <= h.track.y2; ++y)
      for (int x = h.track.x1; x <= h.track.x2; ++x) {
        if (x >= h.thumbX && x <= h.thumbX + h.thumbW) continue;
        // The grab is stored row by row from the track's corner, so screen coordinates are made
        // relative to it first.
        const int i = (y - h.track.y1) * hWidth + (x - h.track.x1);
        ASSERT_EQ(hNow[i], hTrack[i]) << m << " column " << x;
      }
  }
}

TEST_F(ScrollBars, ArrowsPointOutwardInsideTheirBoxes) {
  // Which way each arrow points: the row or column at its tip is the shortest run of ink.
  enum Tip { TipUp, TipDown, TipLeft, TipRight };
  for (int mode = 0; mode < VideoModeCount; ++mode) {
    uitest::enterMode(mode);
    const char* m = uitest::modeName(mode);
    // The glyphs get a colour of their own, so ink outside a box's face shows up.
    int glyph = -1;
    // Starts at 1 because 0 is the cleared screen, and passes over the colours of roles 9 to 12,
    // so a match can only be the arrow.
    for (int c = 1; c <= maxColour && glyph < 0; ++c) {
      bool used = false;
      for (int role : {9, 10, 11, 12}) used = used || roleColour(role) == c;
      if (!used) glyph = c;
    }
    if (glyph < 0) continue;  // two colours: the same boxes as the 16-colour modes of that size
    const uint8_t saved13 = ColourRoles[13];
    ColourRoles[13] = static_cast<uint8_t>(glyph);
    uitest::clearScreen(0);
    drawVScrollBar();
    drawHScrollBar();
    // Restored before any assertion: a failing ASSERT leaves the test at once and would pass the
    // changed role on to later tests.
    ColourRoles[13] = saved13;
    const struct {
      const char* what;
      Rect box;
      Tip tip;
    } boxes[] = {{"up", vScrollBar.upBox, TipUp},       {"down", vScrollBar.downBox, TipDown},
                 {"left", hScrollBar.leftBox, TipLeft}, {"right", hScrollBar.rightBox, TipRight}};
    for (const auto& b : boxes) {
      const Rect& r = b.box;
      const Rect face{static_cast<int16_t>(r.x1 + 2), static_cast<int16_t>(r.y1 + 1), static_cast<int16_t>(r.x2 - 2),
                      static_cast<int16_t>(r.y2 - 1)};
      // Searches three pixels beyond the box on every side, so that ink spilling over the border
      // is found too.
      const Rect ink = uitest::inkBoxOf(glyph, r.x1 - 3, r.y1 - 3, r.x2 + 3, r.y2 + 3);
      // With no match inkBoxOf returns x1 = 32767 and x2 = -1, which must stop the test before the
      // runs are measured.
      ASSERT_LE(ink.x1, ink.x2) << m << " " << b.what << ": no arrow";
      EXPECT_TRUE(face.x1 <= ink.x1 && ink.x2 <= face.x2 && face.y1 <= ink.y1 && ink.y2 <= face.y2)
          << m << " " << b.what << " ink " << ink.x1 << "," << ink.y1 << "-" << ink.x2 << "," << ink.y2;
      // Counts the arrow's pixels along one row (row true) or one column of its ink box.
      auto run = [&](bool row, int at) {
        int n = 0;
        for (int k = row ? ink.x1 : ink.y1; k <= (row ? ink.x2 : ink.y2); ++k)
          n += (row ? GetPixel(k, at) : GetPixel(at, k)) == glyph;
        return n;
      };
      int tipRun = 0, baseRun = 0;
      switch (b.tip) {
        case TipUp: tipRun = run(true, ink.y1); baseRun = run(true, ink.y2); break;
        case TipDown: tipRun = run(true, ink.y2); baseRun = run(true, ink.y1); break;
        case TipLeft: tipRun = run(false, ink.x1); baseRun = run(false, ink.x2); break;
        case TipRight: tipRun = run(false, ink.x2); baseRun = run(false, ink.x1); break;
      }
      EXPECT_LT(tipRun, baseRun) << m << " " << b.what;
      // The vertical bar's arrows sit in the middle of their boxes' width.
      if (b.tip == TipUp || b.tip == TipDown) {
        // Compares doubled centres to avoid halving: ink 10-16 in a box 8-20 gives 26 against 28,
        // one pixel off centre, which still passes.
        EXPECT_LE(std::abs((ink.x1 + ink.x2) - (r.x1 + r.x2)), 2) << m << " " << b.what;
      }
    }
  }
}

TEST_F(ScrollBars, ClicksBecomeKeys) {
  // Thumbs in mid-track leave room to click on both sides; they must be set before the table below
  // reads their places.
  setVThumb(5, 10);
  setHThumb(5, 10);
  const VScrollBar& v = vScrollBar;
  const HScrollBar& h = hScrollBar;
  const int vx = (v.track.x1 + v.track.x2) / 2, hy = (h.track.y1 + h.track.y2) / 2;
  struct Case {
    const char* what;
    bool vertical;
    int x, y, key;
  };
  // Expected -1 means the bar used up the press without producing a key. 0x1234 stands for a key
  // already in inputState, which a press outside the bar must hand back unchanged.
  const Case cases[] = {
      {"up arrow", true, vx, v.upBox.y1 + 1, keyUp},
      {"down arrow", true, vx, v.downBox.y2 - 1, keyDown},
      {"track above", true, vx, v.track.y1 + 1, keyPgUp},
      {"one row above the thumb", true, vx, v.thumbY - 1, keyPgUp},
      {"below the thumb", true, vx, v.thumbY + v.thumbH + 1, keyPgDn},
      {"thumb's top row", true, vx, v.thumbY, -1},
      {"beside the bar", true, v.track.x2 + 3, v.thumbY, 0x1234},
      {"left arrow", false, h.leftBox.x1 + 1, hy, keyLeft},
      {"right arrow", false, h.rightBox.x2 - 1, hy, keyRight},
      {"track left", false, h.thumbX - 1, hy, keyCtrlLeft},
      {"track right", false, h.thumbX + h.thumbW + 1, hy, keyCtrlRight},
      {"thumb's left column", false, h.thumbX, hy, -1},
  };
  for (const Case& c : cases) {
    pressAt(c.x, c.y);
    inputState.key = c.key == 0x1234 ? 0x1234 : 0;
    // The release the wait after a track click or a drag looks for.
    uitest::mouseSteps().push_back(MouseStep{c.x, c.y, 0});
    int pos = 5;
    EXPECT_EQ(c.vertical ? clickVScrollBar(pos, 10) : clickHScrollBar(pos, 10), c.key) << c.what;
    EXPECT_EQ(pos, 5) << c.what;  // nothing moved
    // Not every click polls for the release; a step left over would be fed to the next case.
    uitest::mouseSteps().clear();
  }
}

TEST_F(ScrollBars, DraggingTheThumb) {
  const VScrollBar& v = vScrollBar;
  const int vx = (v.track.x1 + v.track.x2) / 2;
  setVThumb(0, 100);
  // One row inside the thumb at position 0, so the press grabs it rather than paging.
  const int startY = v.thumbY + 1;
  struct Case {
    const char* what;
    std::vector<int> path;  // mouse rows while the button is held
    int pos;
  };
  const int top = v.track.y1 + thumbInsetY;
  // A drag of 20 rows on a travel of 200 would give 20 * 100 / 200 = 10. The second path leaves
  // the track and comes back, and must still end at the maximum.
  const Case cases[] = {
      {"down by 20", {startY + 10, startY + 20}, divRounded(20 * 100, v.travel)},
      {"past the end", {startY + 200, v.track.y2 + 50, v.track.y2 - thumbInsetY}, 100},
      {"there and back", {startY + 30, startY}, 7},
  };
  for (const Case& c : cases) {
    setVThumb(0, 100);
    pressAt(vx, startY);
    for (int y : c.path) uitest::mouseSteps().push_back(MouseStep{vx, y, ButtonLeft});
    // The release ends the drag; it repeats the last row so that it adds no movement.
    uitest::mouseSteps().push_back(MouseStep{vx, c.path.back(), 0});
    // Deliberately not the thumb's position 0: if a drag without net movement recomputed the
    // position, 7 would turn into 0.
    int pos = 7;
    EXPECT_EQ(clickVScrollBar(pos, 100), -1) << c.what;
    if (std::string(c.what) == "there and back") {
      EXPECT_EQ(pos, 7);  // ended where it started: the position stays
    } else {
      EXPECT_EQ(pos, c.pos) << c.what;
    }
    EXPECT_GE(v.thumbY, top);
    // The thumb's last row, thumbY + thumbH, stays an inset above the end of the track.
    EXPECT_LE(v.thumbY, v.track.y2 - v.thumbH - thumbInsetY);
    EXPECT_FALSE(inputState.pointerShown);
  }
}

TEST_F(ScrollBars, BorrowedBarSitsBesideAList) {
  placeVScrollBar(100, 50, 300, 250);
  const VScrollBar& v = vScrollBar;
  // The bar stands right of the list's edge at x = 300, a quarter of an arrow's width away.
  EXPECT_EQ(v.upBox.x1, 300 + arrowWidth / 4);
  EXPECT_EQ(v.upBox.x2, v.upBox.x1 + arrowWidth);
  EXPECT_EQ(v.upBox.y1, 50);
  EXPECT_EQ(v.downBox.y2, 250);
  EXPECT_EQ(v.track.y1, 50 + arrowHeight + 1);
  EXPECT_EQ(v.thumbY, v.track.y1 + thumbInsetY);
  // Travel is what the thumb and both insets leave free: a track 70-230 with thumbH 10 and inset 2
  // gives 160 - 10 - 4 = 146.
  EXPECT_EQ(v.travel, v.track.y2 - v.track.y1 - v.thumbH - 2 * thumbInsetY);
}

TEST(DivRounded, RoundsAndNeverDividesByZero) {
  struct Case {
    int32_t n, d;
    int16_t q;
  };
  // Halves round up (7 / 2 gives 4) and a zero divisor gives 0. For 65535 / 3, adding half the
  // divisor makes 65536, which 16 bits would cut to 0; the right quotient is 21845.
  const Case cases[] = {
      {0, 0, 0}, {12345, 0, 0}, {7, 2, 4}, {6, 4, 2}, {5, 4, 1}, {10, 3, 3},
      // d div 2 carries into the high word.
      {65535, 3, 21845}, {131071, 8, 16384}, {65535 * 4, 65535, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(divRounded(c.n, c.d), c.q) << c.n << "/" << c.d;
}

}  // namespace
