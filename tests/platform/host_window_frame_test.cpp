// The window's strips: the changed rows of a frame, the picture rows that show
// them, and the nearest-pixel scaling, which a strip must draw exactly as a
// whole frame would.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/window_frame.h"

namespace {

TEST(WindowFrame, ChangedRowsSpanFromTheFirstToTheLastDifference) {
  constexpr int W = 5, H = 6;
  struct Case { const char* what; std::vector<int> changed; int first, end; };
  const Case cases[] = {
      {"nothing", {}, 0, 0},
      {"one row", {2}, 2, 3},
      {"the first row", {0}, 0, 1},
      {"the last row", {H - 1}, H - 1, H},
      {"two apart (a cursor and the pointer)", {1, 4}, 1, 5},
      {"every row", {0, 1, 2, 3, 4, 5}, 0, H},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> before(W * H, 0x123456), after = before;
    for (int y : c.changed) after[static_cast<size_t>(y * W + (y % W))] ^= 1;   // one pixel, anywhere in the row
    RowSpan r = changedRows(before.data(), after.data(), W, H);
    if (c.first == c.end) {
      EXPECT_GE(r.first, r.end) << c.what;
    } else {
      EXPECT_EQ(r.first, c.first) << c.what;
      EXPECT_EQ(r.end, c.end) << c.what;
    }
  }
}

// For every screen height and picture height the window meets (the mode heights,
// pictures smaller and larger than the screen), the picture rows of a span are
// exactly those whose screen row lies in it: a strip leaves no row of a change
// undrawn and draws no row that did not change.
TEST(WindowFrame, PictureRowsOfASpanAreExactlyTheRowsShowingIt) {
  const int screens[] = {200, 350, 400, 480};
  const int pictures[] = {1, 150, 199, 200, 201, 480, 700, 720, 1013, 1440};
  for (int s : screens) {
    for (int p : pictures) {
      const RowSpan spans[] = {{0, 1}, {0, s}, {s - 1, s}, {s / 3, s / 3 + 7}, {1, 2}};
      for (RowSpan span : spans) {
        RowSpan rows = pictureRowsOf(span, s, p);
        for (int y = 0; y < p; ++y) {
          const int shown = screenRowOf(y, s, p);
          const bool inside = shown >= span.first && shown < span.end;
          EXPECT_EQ(y >= rows.first && y < rows.end, inside)
              << "screen " << s << " picture " << p << " span " << span.first << "-" << span.end << " row " << y;
        }
      }
      EXPECT_LT(screenRowOf(p - 1, s, p), s);
    }
  }
  EXPECT_GE(pictureRowsOf({3, 3}, 200, 720).first, pictureRowsOf({3, 3}, 200, 720).end);
}

TEST(WindowFrame, ScalingShowsThePixelUnderEachCentre) {
  const uint32_t row[] = {10, 11, 12, 13};
  struct Case { int screenW, pictureW; std::vector<uint32_t> expect; };
  const Case cases[] = {
      {4, 4, {10, 11, 12, 13}},
      {4, 8, {10, 10, 11, 11, 12, 12, 13, 13}},
      {4, 6, {10, 11, 11, 12, 13, 13}},    // one and a half: centres at 1/3, 1, 5/3, ...
      {4, 2, {11, 13}},
      {4, 1, {12}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> out(c.expect.size() + 1, 0xDEAD);
    scaleRow(row, c.screenW, out.data(), c.pictureW);
    out.pop_back();
    EXPECT_EQ(out, c.expect) << c.screenW << " to " << c.pictureW;
  }
  // Columns follow the same rule as rows, so a picture is scaled the same both ways.
  for (int w : {320, 640}) {
    for (int p : {533, 960, 1365}) {
      std::vector<uint32_t> src(static_cast<size_t>(w)), out(static_cast<size_t>(p) + 1, 0xDEAD);
      for (int x = 0; x < w; ++x) src[static_cast<size_t>(x)] = static_cast<uint32_t>(x);
      scaleRow(src.data(), w, out.data(), p);
      for (int x = 0; x < p; ++x) ASSERT_EQ(out[static_cast<size_t>(x)], static_cast<uint32_t>(screenRowOf(x, w, p))) << w << " to " << p;
      EXPECT_EQ(out[static_cast<size_t>(p)], 0xDEADu) << "wrote past the row";
    }
  }
}

}  // namespace
