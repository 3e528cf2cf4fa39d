// The main screen: corner and frame roles, the panel closed up by the region fills, title bar, message line, buttons.
#include <gtest/gtest.h>

#include "role_colours.h"
#include "screen/layout.h"
#include "ui/buttons.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/text_draw.h"
#include "ui/ui_fixture.h"

namespace {

class MainScreen : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    uitest::enterMode(GetParam());
    // Leftovers of an earlier screen must not survive a redraw.
    uitest::clearScreen(roleColour(26));
    drawMainScreen();
  }
  // The colours expected on the screen, from the table written out in the tests.
  int role(int r) const { return rolecolours::inMode(GetParam(), r); }
};

TEST_P(MainScreen, CornerAndFrame) {
  const int W = maxX, H = maxY, P = panelWidth, Q = panelBottom;
  struct Case {
    int x, y, role;
  };
  const Case cases[] = {
      {0, 0, 1},          {1, 0, 2},         {0, 1, 2},         {2, 0, 3},     {1, 1, 3},
      {0, 2, 3},          {0, H / 2, 5},     {1, H / 2, 5},     {P / 2, 0, 5}, {W, (Q + H) / 2, 5},
      {P + 10, Q, 5},     {W / 2, H - 1, 4}, {W / 2, H - 3, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPixel(c.x, c.y), role(c.role)) << c.x << "," << c.y;
  // The bottom row is a dotted line of the face colour.
  int dotted = 0;
  for (int x = 10; x < W; ++x) dotted += GetPixel(x, H) == role(4);
  EXPECT_NEAR(dotted, (W - 10) / 2, 1);
}

TEST_P(MainScreen, PanelAndGroovesAreClosed) {
  // The panel and the strip under the work area are all face colour once the
  // region fills have closed the corners' gaps.
  for (int y = 2; y <= panelBottom; ++y)
    for (int x = 2; x < panelWidth; ++x) ASSERT_EQ(GetPixel(x, y), role(4)) << x << "," << y;
  for (int x = 6; x < maxX; ++x) ASSERT_EQ(GetPixel(x, maxY - 5), role(4)) << x;
  // The three gaps the stepped corners leave, which only the region fills reach.
  for (int x = 2; x <= panelWidth - 4; ++x) ASSERT_EQ(GetPixel(x, 1), role(4)) << x;
  EXPECT_EQ(GetPixel(panelWidth, panelBottom - 1), role(4));
  EXPECT_EQ(GetPixel(panelWidth + 1, panelBottom), role(4));
  EXPECT_EQ(GetPixel(5, maxY - 4), role(4));
  EXPECT_EQ(GetPixel(3, maxY - 4), role(4));
  // The work area is a raised panel.
  EXPECT_EQ(GetPixel(WorkArea.x1, WorkArea.y1 + 5), role(11));
  EXPECT_EQ(GetPixel(WorkArea.x2, WorkArea.y1 + 5), role(12));
  EXPECT_EQ(GetPixel((WorkArea.x1 + WorkArea.x2) / 2, (WorkArea.y1 + WorkArea.y2) / 2), role(10));
}

TEST_P(MainScreen, TitleBarAndMessageLine) {
  drawTitleBar("");
  const Rect t = TitleBar;
  for (int x = t.x1; x <= t.x2; ++x) ASSERT_EQ(GetPixel(x, t.y2 + 1), role(29)) << x;
  const Rect title = uitest::inkBox(role(4), t.x1, t.y1, t.x2, t.y2);
  EXPECT_GE(title.x1, titleTextPos.x + 5);
  EXPECT_LT(title.x2, (t.x1 + t.x2) / 2 - arrowWidth);  // nothing where the name goes
  drawTitleBar("CAT");
  const Rect named = uitest::inkBox(role(4), t.x1, t.y1, t.x2, t.y2);
  EXPECT_GE(named.x2, (t.x1 + t.x2) / 2 - arrowWidth);
  // The widest name of eight characters still ends inside the bar.
  const auto rightOfBar = uitest::grab(t.x2 + 1, t.y1, maxX, t.y2);
  drawTitleBar("WWWWWWWW");
  EXPECT_TRUE(uitest::grab(t.x2 + 1, t.y1, maxX, t.y2) == rightOfBar) << "name runs out of the title bar";

  showMessageLine("Read program instructions");
  const Rect m = MessageLineArea;
  EXPECT_EQ(GetPixel(m.x1, m.y1 + 2), role(12));  // sunken: dark at the left
  EXPECT_EQ(GetPixel(m.x2, m.y1 + 2), role(11));
  // The text stays inside the sunken face: against the bare panel only face pixels change.
  drawMainScreen();
  drawSunkenPanel(m.x1, m.y1, m.x2, m.y2, 10);
  const Rect around{static_cast<int16_t>(m.x1 - 4), static_cast<int16_t>(m.y1 - 4), static_cast<int16_t>(m.x2 + 4),
                    static_cast<int16_t>(m.y2 + 2)};
  const auto bare = uitest::grab(around.x1, around.y1, around.x2, around.y2);
  showMessageLine("Read program instructions");
  const auto shown = uitest::grab(around.x1, around.y1, around.x2, around.y2);
  const int width = around.x2 - around.x1 + 1;
  for (size_t i = 0; i < bare.size(); ++i) {
    const int x = around.x1 + static_cast<int>(i) % width, y = around.y1 + static_cast<int>(i) / width;
    if (x >= m.x1 + 2 && x <= m.x2 - 2 && y >= m.y1 + 1 && y <= m.y2 - 1) continue;
    ASSERT_EQ(shown[i], bare[i]) << "text outside the face at " << x << "," << y;
  }
  const Rect ink = uitest::inkBox(role(10), m.x1 + 2, m.y1 + 1, m.x2 - 2, m.y2 - 1);
  const int left = ink.x1 - m.x1, right = m.x2 - ink.x2;
  EXPECT_NEAR(left, right, 4);
}

TEST_P(MainScreen, LitButtonSurround) {
  const Button& b = MainButtons[3];
  drawMainButtonLit(b);
  struct Case {
    const char* what;
    int x, y, role;
  };
  const Case cases[] = {
      {"surround above", b.x1 - 1, b.y1 - 1, 0},     {"surround above, right", b.x2, b.y1 - 1, 0},
      {"surround left", b.x1 - 2, b.y2, 0},          {"surround right", b.x2 + 2, b.y1, 0},
      {"edge right", b.x2 + 3, (b.y1 + b.y2) / 2, 5}, {"edge right, top", b.x2 + 3, b.y1, 5},
      // The dotted shadow under the button starts with a gap at x1.
      {"shadow gap", b.x1, b.y2 + 1, 4},             {"shadow dot", b.x1 + 1, b.y2 + 1, 0},
      {"light bevel left", b.x1, (b.y1 + b.y2) / 2, 7}, {"light bevel, corner", b.x1, b.y2, 7},
      {"light bevel inner", b.x1 + 1, b.y2 - 1, 7},  {"light bevel top", b.x2 - 1, b.y1, 7},
      {"dark bevel bottom", b.x1 + 1, b.y2, 8},      {"dark bevel right", b.x2, b.y1, 8},
      {"dark bevel inner", b.x2 - 1, b.y1 + 1, 8},   {"face", b.x1 + 3, b.y2 - 2, 14},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPixel(c.x, c.y), role(c.role)) << c.what;
  drawMainButton(b);
  EXPECT_EQ(GetPixel(b.x1 + 3, b.y2 - 1), role(17));
}

INSTANTIATE_TEST_SUITE_P(Modes, MainScreen, ::testing::Values(ModeVgaHigh, ModeEgaLow, ModeEgaHigh, ModeMcga256, ModeCgaMed, ModeMcgaHigh),
                         [](const ::testing::TestParamInfo<int>& p) { return uitest::modeName(p.param); });

}  // namespace
