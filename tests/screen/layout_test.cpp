// Screen layout in every mode: rectangles inside the screen, view alignment, buttons in the panel, labels in buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "screen/layout.h"
#include "ui/buttons.h"
#include "ui/text_draw.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::enterMode;
using uitest::modeName;

// Corners count as part of the rectangle, so callers pass maxX and maxY, the last column and row,
// and not the screen's size. Corners in the wrong order fail, while a rectangle one pixel wide or
// high passes.
bool inside(const Rect& r, int w, int h) { return 0 <= r.x1 && r.x1 <= r.x2 && r.x2 <= w && 0 <= r.y1 && r.y1 <= r.y2 && r.y2 <= h; }
bool within(const Rect& inner, const Rect& outer) {
  return outer.x1 <= inner.x1 && inner.x2 <= outer.x2 && outer.y1 <= inner.y1 && inner.y2 <= outer.y2;
}

TEST(Layout, EveryRectangleLiesInsideTheScreen) {
  for (int mode = 0; mode < VideoModeCount; ++mode) {
    enterMode(mode);
    // The table copies the layout globals, so it has to be built after enterMode, anew for each
    // mode; built before the loop it would go on testing the figures of an earlier mode.
    const struct {
      const char* name;
      Rect r;
    } rects[] = {
        {"MessageLineArea", MessageLineArea}, {"WorkArea", WorkArea},   {"TitleBar", TitleBar},
        {"ViewArea", ViewArea},               {"DialogArea", DialogArea}, {"HelpTextArea", HelpTextArea},
        {"VScrollBar", VScrollBarArea},       {"HScrollBar", HScrollBarArea},
    };
    for (const auto& e : rects) EXPECT_TRUE(inside(e.r, maxX, maxY)) << modeName(mode) << " " << e.name;
    // The view, its bars and the title bar sit inside the work area.
    for (const Rect& r : {TitleBar, ViewArea, VScrollBarArea, HScrollBarArea, DialogArea})
      EXPECT_TRUE(within(r, WorkArea)) << modeName(mode);
    EXPECT_LT(WorkArea.y2, MessageLineArea.y1) << modeName(mode);
    // The sub-menus open beside their buttons and stay above the message line.
    for (int i = 1; i <= SubMenuCount; ++i) {
      // Sub-menus and main buttons are both counted from 1 here, and the same i picks a sub-menu
      // and the button it must clear on the right.
      const Rect sub{SubMenus[i].x1, SubMenus[i].y1, SubMenus[i].x2, SubMenus[i].y2};
      EXPECT_TRUE(inside(sub, maxX, maxY)) << modeName(mode) << " sub-menu " << i;
      EXPECT_LT(sub.y2, MessageLineArea.y1) << modeName(mode) << " sub-menu " << i;
      EXPECT_GT(sub.x1, MainButtons[i].x2) << modeName(mode) << " sub-menu " << i;
    }
    EXPECT_GT(ViewArea.y1, TitleBar.y2) << modeName(mode);
  }
}

TEST(Layout, ViewEdgesFollowTheModesAlignment) {
  struct Case {
    int mode, align;
  };
  // The two modes listed with 4 need view edges on multiples of 4 only; the other six need
  // multiples of 8.
  const Case cases[] = {{ModeCgaMed, 4}, {ModeMcga256, 4}, {ModeEgaLow, 8}, {ModeVgaLow, 8},
                        {ModeCgaHigh, 8}, {ModeEgaHigh, 8}, {ModeMcgaHigh, 8}, {ModeVgaHigh, 8}};
  for (const Case& c : cases) {
    enterMode(c.mode);
    EXPECT_EQ(ViewArea.x1 % c.align, 0) << modeName(c.mode);
    // x2 is the last column of the view, so the column after it is the one that must be aligned:
    // in EGAHigh x2 is 607 and 608 is 76 * 8.
    EXPECT_EQ((ViewArea.x2 + 1) % c.align, 0) << modeName(c.mode);
  }
}

TEST(Layout, MainButtonsStackInTheMiddleOfThePanel) {
  for (int mode = 0; mode < VideoModeCount; ++mode) {
    enterMode(mode);
    const Rect panel{0, 0, static_cast<int16_t>(panelWidth), static_cast<int16_t>(panelBottom)};
    for (int i = 1; i <= MainButtonCount; ++i) {
      const Button& b = MainButtons[i];
      EXPECT_TRUE(within(Rect{b.x1, b.y1, b.x2, b.y2}, panel)) << modeName(mode) << " button " << i;
      if (i > 1) {
        EXPECT_GT(b.y1, MainButtons[i - 1].y2) << modeName(mode) << " button " << i;
      }
    }
    // For a centred stack top + bottom equals panelBottom. The sum moves two rows for each row the
    // stack is off, so the limit of 2 * lineHeight lets its middle lie one line height away: with
    // lineHeight 15 the sum may differ by 30, which is 15 rows.
    const int top = MainButtons[1].y1, bottom = MainButtons[MainButtonCount].y2;
    EXPECT_LE(std::abs((top + bottom) - panelBottom), 2 * lineHeight) << modeName(mode);
  }
}

TEST(Layout, LabelsDrawInsideTheirButtons) {
  for (int mode = 0; mode < VideoModeCount; ++mode) {
    enterMode(mode);
    // Draws the label alone on a cleared screen, without the button's frame, so that all the ink
    // found belongs to the text. The whole screen is searched, so a label that runs out of its
    // button is measured in full instead of being cut off at the edge.
    auto check = [&](const Button& b, const std::string& what) {
      uitest::clearScreen(0);
      setTextColours(18, 19);
      drawHotkeyText(b.textX, b.textY, itemText(b.label));
      const Rect ink = uitest::inkBox(0, 0, 0, maxX, maxY);
      // The label must keep two columns clear of the button's left and right edges and one row
      // clear of its top and bottom: a button at 10,10-50,22 leaves 12,11-48,21 for the ink.
      const Rect face{static_cast<int16_t>(b.x1 + 2), static_cast<int16_t>(b.y1 + 1), static_cast<int16_t>(b.x2 - 2),
                      static_cast<int16_t>(b.y2 - 1)};
      EXPECT_TRUE(within(ink, face)) << modeName(mode) << " " << what << " ink " << ink.x1 << "," << ink.y1
                                     << "-" << ink.x2 << "," << ink.y2 << " face " << face.x1 << "," << face.y1
                                     << "-" << face.x2 << "," << face.y2;
    };
    for (int i = 1; i <= MainButtonCount; ++i) check(MainButtons[i], "main " + std::to_string(i));
    for (int i = 0; i < DialogButtonCount; ++i) {
      // The move comes before the check, which reads the button's corners and text position; 40,40
      // leaves screen on every side where stray ink would show up.
      moveButton(i, 40, 40);
      check(DialogButtons[i], "dialog " + std::to_string(i));
    }
  }
}

TEST(Layout, TextIsLegibleInThe320PixelModes) {
  for (int mode : {ModeCgaMed, ModeEgaLow, ModeMcga256, ModeVgaLow}) {
    enterMode(mode);
    uitest::clearScreen(0);
    SetColor(maxColour);
    OutTextXY(20, 20, "A");
    const Rect ink = uitest::inkBox(0, 0, 0, 100, 100);
    // Both rows of the ink box are inked, hence the + 1: ink on rows 21 to 27 is 7 rows high and
    // just passes.
    EXPECT_GE(ink.y2 - ink.y1 + 1, 7) << modeName(mode);
  }
}

TEST(Layout, FiguresAtTheFourResolutions) {
  // Worked by hand from the layout rules. The fonts give the inputs: the height of
  // "A" (so lineHeight and lineGap) and the widest main button label.
  struct Case {
    int mode;
    int lineHeight, lineGap, mainLabelWidth;  // inputs from the fonts
    int panelWidth, panelBottom;
    Rect messageLine, work, title, view, dialog, help, vBar, hBar;
    // The six buttons are spaced two line heights apart, so the first and last fix the rest: in
    // VGAHigh 107 + 5 * 44 = 327.
    int button1Y, button6Y;
  };
  // VGAHigh worked through: a text box is 22 + 4 + 2 = 28 high, so the message line starts at 479
  // - 4 - 2 - 28 = 445, the panel ends at 445 - 4 - 2 = 439 and the work area at 439 - 4 - 2 =
  // 433. The panel's width is 46 + 639 / 20 = 77, made even as 76.
  const Case cases[] = {
      {ModeCgaMed, 9, 1, 38, 52, 181,
       {26, 184, 313, 196}, {57, 0, 317, 178}, {61, 2, 313, 13}, {64, 16, 299, 166},
       {64, 16, 314, 176}, {64, 29, 299, 166}, {301, 16, 314, 166}, {64, 168, 299, 176}, 45, 135},
      {ModeEgaMed, 9, 1, 46, 76, 181,
       {38, 184, 633, 196}, {81, 0, 636, 178}, {85, 2, 629, 13}, {88, 16, 607, 166},
       {88, 16, 630, 176}, {88, 29, 607, 166}, {610, 16, 630, 166}, {88, 168, 607, 176}, 45, 135},
      {ModeEgaHigh, 15, 3, 46, 76, 319,
       {38, 324, 633, 344}, {81, 0, 636, 314}, {85, 2, 629, 21}, {88, 25, 607, 296},
       {88, 25, 630, 312}, {88, 47, 607, 296}, {610, 25, 630, 296}, {88, 298, 607, 312}, 84, 234},
      {ModeVgaHigh, 22, 4, 46, 76, 439,
       {38, 445, 633, 473}, {81, 0, 636, 433}, {85, 2, 629, 29}, {88, 34, 607, 409},
       {88, 34, 630, 431}, {88, 67, 607, 409}, {610, 34, 630, 409}, {88, 411, 607, 431}, 107, 327},
  };
  auto same = [](const Rect& a, const Rect& b) { return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2; };
  for (const Case& c : cases) {
    enterMode(c.mode);
    const char* m = modeName(c.mode);
    // The three font inputs are asserted first, since every figure below depends on them. A
    // mismatch ends the test here, before it can report a string of wrong rectangles that all have
    // the one cause.
    ASSERT_EQ(lineHeight, c.lineHeight) << m << ": the font changed; work the figures again";
    ASSERT_EQ(lineGap, c.lineGap) << m;
    ASSERT_EQ(mainLabelWidth, c.mainLabelWidth) << m << ": the font changed; work the figures again";
    EXPECT_EQ(panelWidth, c.panelWidth) << m;
    EXPECT_EQ(panelBottom, c.panelBottom) << m;
    EXPECT_TRUE(same(MessageLineArea, c.messageLine)) << m;
    EXPECT_TRUE(same(WorkArea, c.work)) << m;
    EXPECT_TRUE(same(TitleBar, c.title)) << m;
    EXPECT_TRUE(same(ViewArea, c.view)) << m;
    EXPECT_TRUE(same(DialogArea, c.dialog)) << m;
    EXPECT_TRUE(same(HelpTextArea, c.help)) << m;
    EXPECT_TRUE(same(VScrollBarArea, c.vBar)) << m;
    EXPECT_TRUE(same(HScrollBarArea, c.hBar)) << m;
    EXPECT_EQ(MainButtons[1].y1, c.button1Y) << m;
    EXPECT_EQ(MainButtons[6].y1, c.button6Y) << m;
    EXPECT_EQ(titleTextPos.x, c.title.x1 + 5) << m;
    // Stops are a tenth of the screen's width apart, 64 pixels at 640 and 32 at 320. Stop 20 lies
    // two screen widths out, at 1280 or 640.
    EXPECT_EQ(tabStops[1], (maxX + 1) / 10) << m;
    EXPECT_EQ(tabStops[20], 2 * (maxX + 1)) << m;
  }
}

TEST(Layout, TabWidthMovesToTheNextStop) {
  enterMode(ModeVgaHigh);
  const int a = charWidths['a'];
  // With a width of 0 the cases "\t" and "a\ta" would expect the same number and could not show
  // that text after a tab is added.
  ASSERT_GT(a, 0);
  struct Case {
    std::string text;
    int width;
  };
  // In "\t\t" the second tab begins exactly on stop 1 and must still advance to stop 2. The "~"
  // marks are measured here like any other character, so "~a~" is wider than "a".
  const Case cases[] = {
      {"a", a},
      {"\t", tabStops[1]},
      {"a\ta", tabStops[1] + a},
      {"\t\t", tabStops[2]},
      {"~a~", 2 * charWidths['~'] + a},
  };
  for (const Case& c : cases) EXPECT_EQ(textWidthTabs(c.text), c.width) << c.text;
  // A width exactly on a stop moves on to the next one.
  EXPECT_EQ(nextTabStop(tabStops[3]), tabStops[4]);
  // One pixel short of a stop the tab still ends on that stop, so the smallest step is one pixel.
  EXPECT_EQ(nextTabStop(tabStops[3] - 1), tabStops[3]);
}

TEST(Layout, ButtonKeys) {
  enterMode(ModeVgaHigh);
  // Entry 0 only fills the place below the first button, as the loop starts at 1.
  const uint16_t mainKeys[] = {0, 0x2100, 0x2E00, 0x2F00, 0x3B00, 0x4300, 0x011B};
  for (int i = 1; i <= MainButtonCount; ++i) EXPECT_EQ(MainButtons[i].key, mainKeys[i]) << i;
  struct Case {
    int index;
    uint16_t key;
  };
  // The low byte of these codes is a capital letter: 0x59 is Y, 0x4E is N, and 0x4F is O, the
  // letter marked in "C~o~ntinue".
  const Case cases[] = {{ButtonYes, 0x1559}, {ButtonNo, 0x314E}, {ButtonContinue, 0x184F},
                        {ButtonCancel, 0x2E43}, {ButtonCom1, 0x0231}, {ButtonLpt2, 0x1950}};
  for (const Case& c : cases) EXPECT_EQ(DialogButtons[c.index].key, c.key) << c.index;
  EXPECT_EQ(SubMenus[1].key, 0);
  // A StringList is an address, so this asks for the very same list and not merely one with equal
  // text.
  EXPECT_EQ(SubMenus[1].label, FileMenuLabels);
  EXPECT_EQ(SubMenus[2].y2 - SubMenus[2].y1, 4 * itemHeight + 1);
}

}  // namespace
