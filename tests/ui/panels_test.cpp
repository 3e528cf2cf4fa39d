// Panels, fills and the region fill: bevel roles, shadows by screen height, checkerboards, fill limits.
#include <gtest/gtest.h>

#include "role_colours.h"
#include "screen/layout.h"
#include "ui/panels.h"
#include "ui/ui_fixture.h"

namespace {

TEST(Panels, RaisedAndSunkenBevels) {
  uitest::enterMode(ModeVgaHigh);
  uitest::clearScreen(0);
  drawRaisedPanel(10, 10, 60, 40, 10);
  drawSunkenPanel(110, 10, 160, 40, 10);
  const int face = rolecolours::inMode(ModeVgaHigh, 10), light = rolecolours::inMode(ModeVgaHigh, 11),
            dark = rolecolours::inMode(ModeVgaHigh, 12);
  struct Case {
    int x, y, colour;
  };
  const Case cases[] = {
      {10, 20, light}, {11, 20, light}, {30, 10, light}, {60, 10, dark}, {30, 40, dark},
      {59, 20, dark},  {60, 20, dark},  {30, 25, face},  {10, 40, light},
      {110, 20, dark}, {130, 10, dark}, {130, 40, light}, {160, 20, light}, {130, 25, face},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPixel(c.x, c.y), c.colour) << c.x << "," << c.y;
  // Nothing outside the frame.
  EXPECT_EQ(GetPixel(9, 20), 0);
  EXPECT_EQ(GetPixel(61, 20), 0);
}

TEST(Panels, ShadowDepthFollowsTheScreenHeight) {
  struct Case {
    int mode;
    bool secondRow;
  };
  for (const Case& c : {Case{ModeVgaMed1, false}, Case{ModeVgaMed2, true}, Case{ModeVgaHigh, true}}) {
    uitest::enterMode(c.mode);
    uitest::clearScreen(0);
    drawShadowPanel(10, 10, 60, 40);
    const int shadow = rolecolours::inMode(c.mode, 28);
    EXPECT_EQ(GetPixel(30, 41), shadow);
    EXPECT_EQ(GetPixel(30, 42) == shadow, c.secondRow) << uitest::modeName(c.mode);
    EXPECT_EQ(GetPixel(61, 30), shadow);
    EXPECT_EQ(GetPixel(62, 30), shadow);
    EXPECT_EQ(GetPixel(61, 11), 0);
    EXPECT_EQ(GetPixel(30, 10), rolecolours::inMode(c.mode, 0));
    EXPECT_EQ(GetPixel(30, 25), rolecolours::inMode(c.mode, 27));
  }
}

TEST(Panels, LineFillCoversBothEndRowsInEitherOrder) {
  uitest::enterMode(ModeVgaHigh);
  uitest::clearScreen(0);
  fillByLines(10, 30, 20, 25, 26);
  const int c = roleColour(26);
  for (int y = 25; y <= 30; ++y) EXPECT_EQ(GetPixel(15, y), c) << y;
  EXPECT_EQ(GetPixel(15, 24), 0);
  EXPECT_EQ(GetPixel(15, 31), 0);
}

TEST(Panels, CheckerIsTiedToScreenColumns) {
  uitest::enterMode(ModeVgaHigh);
  int phases[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    const int x1 = 20 + k;
    uitest::clearScreen(0);
    fillChecker(x1, 10, x1 + 9, 13, 26);
    const int c = roleColour(26);
    for (int y = 10; y <= 13; ++y)
      for (int x = x1; x <= x1 + 9; ++x) {
        const int parity = (x + y - 10) & 1;
        if (GetPixel(x, y) == c) {
          if (phases[k] < 0) phases[k] = parity;
          EXPECT_EQ(parity, phases[k]) << x << "," << y;
        } else {
          EXPECT_NE(parity, phases[k]) << x << "," << y;
        }
      }
  }
  EXPECT_GE(phases[0], 0);
  // The same screen columns whether the fill starts on an even or an odd one.
  EXPECT_EQ(phases[0], phases[1]);
}

TEST(RegionFill, FillsTheConnectedAreaOnly) {
  uitest::enterMode(ModeVgaHigh);
  uitest::clearScreen(0);
  SetColor(15);
  Rectangle(10, 10, 50, 40);
  Line(30, 10, 30, 40);  // two rooms
  SetColor(3);
  fillRegion(20, 20, 9);
  EXPECT_EQ(GetColor(), 3);
  EXPECT_EQ(GetPixel(11, 11), 9);
  EXPECT_EQ(GetPixel(29, 39), 9);
  EXPECT_EQ(GetPixel(31, 20), 0);  // the other room
  EXPECT_EQ(GetPixel(5, 5), 0);    // outside
  EXPECT_EQ(GetPixel(30, 20), 15);

  // A seed already in the fill colour draws nothing; one outside the screen neither.
  const auto before = uitest::grab(0, 0, 60, 50);
  fillRegion(20, 20, 9);
  fillRegion(-1, 5, 9);
  fillRegion(maxX + 1, 5, 9);
  EXPECT_EQ(uitest::grab(0, 0, 60, 50), before);
  EXPECT_EQ(GetColor(), 3);
}

TEST(RegionFill, AComplexAreaStopsAtTheStackLimitSafely) {
  uitest::enterMode(ModeVgaHigh);
  uitest::clearScreen(0);
  // A comb of many teeth: every tooth pushes points, far beyond 400 spans.
  SetColor(15);
  for (int x = 0; x <= maxX; x += 2) Line(x, 0, x, maxY - 2);
  fillRegion(1, maxY, 9);
  // Whatever was reached is the seed's colour replaced; the walls are intact.
  for (int x = 0; x <= maxX; x += 2) EXPECT_EQ(GetPixel(x, 100), 15);
  EXPECT_EQ(GetPixel(1, maxY), 9);
}

}  // namespace
