// Scroll bars: thumb positions, clicks on arrows and tracks, thumb drags, saved backgrounds, rounding.
#include <gtest/gtest.h>

#include "shell/layout.h"
#include "ui/scroll_bar.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::MouseStep;

class ScrollBars : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::enterMode(ModeVgaHigh);
    uitest::clearScreen(0);
    drawVScrollBar();
    drawHScrollBar();
  }
  // Puts the mouse at (x, y) with the left button down, as a wait leaves it.
  void pressAt(int x, int y) {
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
  const Case cases[] = {
      {0, 10, Top},   {10, 10, Bottom}, {5, 10, Half},
      {0, -1, Top},   {5, -1, Top},      // an empty list: the thumb sits at the top
      {0, 0, Top},    {50, 10, Bottom},  {-3, 10, Top},
      {3000, 3000, Bottom}, {1500, 3000, Half},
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

TEST_F(ScrollBars, ThumbOffsetsMapBackToTheirPositions) {
  const int top = vScrollBar.track.y1 + thumbInsetY;
  for (int max : {1, 3, 19, 100}) {
    ASSERT_LE(max, vScrollBar.travel);
    for (int pos = 0; pos <= max; ++pos) {
      setVThumb(pos, max);
      EXPECT_EQ(thumbPosition(vScrollBar.thumbY - top, max, vScrollBar.travel), pos) << pos << " of " << max;
    }
  }
  EXPECT_EQ(thumbPosition(5, 0, 100), 0);
  EXPECT_EQ(thumbPosition(5, 10, 0), 0);
  EXPECT_EQ(thumbPosition(500, 10, 100), 10);
}

TEST_F(ScrollBars, MovingTheThumbPutsTheTrackBack) {
  const VScrollBar& v = vScrollBar;
  const auto track = uitest::grab(v.track.x1, v.track.y1, v.track.x2, v.track.y2);
  setVThumb(0, 10);
  setVThumb(10, 10);
  setVThumb(3, 10);
  // The thumb's old places show the track again: only the thumb's own rows differ.
  const auto now = uitest::grab(v.track.x1, v.track.y1, v.track.x2, v.track.y2);
  const int width = v.track.x2 - v.track.x1 + 1;
  for (int y = v.track.y1; y <= v.track.y2; ++y) {
    if (y >= v.thumbY && y <= v.thumbY + v.thumbH) continue;
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(now[(y - v.track.y1) * width + x], track[(y - v.track.y1) * width + x]) << "row " << y;
  }
}

TEST_F(ScrollBars, ClicksBecomeKeys) {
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
    uitest::mouseSteps().clear();
  }
}

TEST_F(ScrollBars, DraggingTheThumb) {
  const VScrollBar& v = vScrollBar;
  const int vx = (v.track.x1 + v.track.x2) / 2;
  setVThumb(0, 100);
  const int startY = v.thumbY + 1;
  struct Case {
    const char* what;
    std::vector<int> path;  // mouse rows while the button is held
    int pos;
  };
  const int top = v.track.y1 + thumbInsetY;
  const Case cases[] = {
      {"down by 20", {startY + 10, startY + 20}, divRounded(20 * 100, v.travel)},
      {"past the end", {startY + 200, v.track.y2 + 50, v.track.y2 - thumbInsetY}, 100},
      {"there and back", {startY + 30, startY}, 7},
  };
  for (const Case& c : cases) {
    setVThumb(0, 100);
    pressAt(vx, startY);
    for (int y : c.path) uitest::mouseSteps().push_back(MouseStep{vx, y, ButtonLeft});
    uitest::mouseSteps().push_back(MouseStep{vx, c.path.back(), 0});
    int pos = 7;
    EXPECT_EQ(clickVScrollBar(pos, 100), -1) << c.what;
    if (std::string(c.what) == "there and back") {
      EXPECT_EQ(pos, 7);  // ended where it started: the position stays
    } else {
      EXPECT_EQ(pos, c.pos) << c.what;
    }
    EXPECT_GE(v.thumbY, top);
    EXPECT_LE(v.thumbY, v.track.y2 - v.thumbH - thumbInsetY);
    EXPECT_FALSE(inputState.pointerShown);
  }
}

TEST_F(ScrollBars, BorrowedBarSitsBesideAList) {
  placeVScrollBar(100, 50, 300, 250);
  const VScrollBar& v = vScrollBar;
  EXPECT_EQ(v.upBox.x1, 300 + arrowWidth / 4);
  EXPECT_EQ(v.upBox.x2, v.upBox.x1 + arrowWidth);
  EXPECT_EQ(v.upBox.y1, 50);
  EXPECT_EQ(v.downBox.y2, 250);
  EXPECT_EQ(v.track.y1, 50 + arrowHeight + 1);
  EXPECT_EQ(v.thumbY, v.track.y1 + thumbInsetY);
  EXPECT_EQ(v.travel, v.track.y2 - v.track.y1 - v.thumbH - 2 * thumbInsetY);
}

TEST(DivRounded, RoundsAndNeverDividesByZero) {
  struct Case {
    int32_t n, d;
    int16_t q;
  };
  const Case cases[] = {
      {0, 0, 0}, {12345, 0, 0}, {7, 2, 4}, {6, 4, 2}, {5, 4, 1}, {10, 3, 3},
      // d div 2 carries into the high word.
      {65535, 3, 21845}, {131071, 8, 16384}, {65535 * 4, 65535, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(divRounded(c.n, c.d), c.q) << c.n << "/" << c.d;
}

}  // namespace
