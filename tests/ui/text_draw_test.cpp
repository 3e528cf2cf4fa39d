// Text routines: hotkey colours, underline extents, tab stops, centring, bold text, and the list indent.
#include <gtest/gtest.h>

#include <string>

#include "screen/layout.h"
#include "ui/panels.h"
#include "ui/text_draw.h"
#include "ui/ui_fixture.h"

namespace {

// In the 16-colour modes roles 25 and 26 are distinct colours and neither is 0.
constexpr int TextRole = 25, MarkRole = 26;

// Starts every test on a screen filled with 0, so a pixel of any other colour was drawn by the
// routine under test. The roles are turned into colour numbers here because GetPixel reports
// colours, not roles.
class TextDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::enterMode(ModeVgaHigh);
    uitest::clearScreen(0);
    setTextColours(TextRole, MarkRole);
    text = roleColour(TextRole);
    mark = roleColour(MarkRole);
    // The tests tell marked from plain text by pixel colour alone; with equal colours the counts
    // would mean nothing.
    ASSERT_NE(text, mark);
  }
  // Both corners are inclusive, and a range with x2 below x1 counts as 0.
  int count(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
    return n;
  }
  int text = 0, mark = 0;
};

TEST_F(TextDraw, HotkeyUnderlineSpansTheMarkedPart) {
  struct Case {
    const char* label;
    const char* before;  // text before the marked part
    const char* marked;
  };
  const Case cases[] = {
      {"C~o~ntinue", "C", "o"},
      {"~F~ile", "", "F"},
      {"~F1~ Help", "", "F1"},
      {"COM~1~", "COM", "1"},
      {"~Esc~ Exit", "", "Esc"},
  };
  const int x = 100, y = 100;
  for (const Case& c : cases) {
    uitest::clearScreen(0);
    drawHotkeyText(x, y, c.label);
    const int row = y + lineHeight + 1;
    const int from = x + TextWidth(c.before);
    // The underline leaves the last column of the advance bare: a marked part 8 wide starting at
    // 100 is underlined from 100 to 106.
    const int to = from + TextWidth(c.marked) - 2;
    // Descenders further right may reach the row too; look only around the mark.
    for (int px = x - 2; px <= to + 1; ++px) {
      const bool want = px >= from && px <= to;
      EXPECT_EQ(GetPixel(px, row) == text, want) << c.label << " at x " << px;
    }
    // The marked part is in the hotkey colour, nothing else is.
    EXPECT_GT(count(mark, from, y, to + 2, row - 1), 0) << c.label;
    // When the label opens with its mark, from equals x and this range is empty, so the check
    // holds trivially.
    EXPECT_EQ(count(mark, x, y, from - 1, row), 0) << c.label;
  }
}

TEST_F(TextDraw, TextWithoutMarksDrawsInTheTextRoleOnly) {
  using Routine = void (*)(int, int, std::string_view);
  const Routine routines[] = {drawHotkeyText, drawMarkedText, drawTabbedText, drawListText};
  for (Routine r : routines) {
    uitest::clearScreen(0);
    r(50, 50, "Plain words");
    EXPECT_GT(count(text, 0, 0, 400, 120), 0);
    EXPECT_EQ(count(mark, 0, 0, 400, 120), 0);
    // No underline below the text.
    EXPECT_EQ(count(text, 0, 50 + lineHeight + 1, 400, 50 + lineHeight + 1), 0);
  }
}

TEST_F(TextDraw, LoneLeadingMarkMarksTheRest) {
  for (auto r : {drawMarkedText, drawTabbedText}) {
    uitest::clearScreen(0);
    r(50, 50, "~rest of it");
    EXPECT_EQ(count(text, 0, 0, 400, 120), 0);
    EXPECT_GT(count(mark, 0, 0, 400, 120), 0);
  }
}

// Each tilde flips the colour and takes no width, so A and C come out marked, B plain, and B
// starts exactly wa after A.
TEST_F(TextDraw, MarkedTextAlternatesEveryPair) {
  drawMarkedText(50, 50, "~A~B~C~");
  const int wa = TextWidth("A"), wb = TextWidth("B");
  EXPECT_EQ(count(text, 50, 40, 50 + wa - 1, 90), 0);
  EXPECT_GT(count(mark, 50, 40, 50 + wa - 1, 90), 0);
  EXPECT_GT(count(text, 50 + wa, 40, 50 + wa + wb - 1, 90), 0);
  EXPECT_GT(count(mark, 50 + wa + wb, 40, 50 + wa + wb + 40, 90), 0);
}

TEST_F(TextDraw, TabMovesToTheNextStopFromTheTextStart) {
  const int x = 30;
  drawTabbedText(x, 50, "a\tW");
  // Nothing between the "a" and the first stop, the W right after it.
  const int aEnd = x + TextWidth("a");
  EXPECT_EQ(count(text, aEnd + 1, 40, x + tabStops[1] - 1, 90), 0);
  EXPECT_GT(count(text, x + tabStops[1], 40, x + tabStops[1] + TextWidth("W"), 90), 0);
  // The pen must end after the W as well, since callers can continue from GetX.
  EXPECT_EQ(GetX(), x + tabStops[1] + TextWidth("W"));
}

// Plain text is indented by the width of character 128. A leading 128 or 127 is drawn with its own
// width instead, so "x" and "\x80x" end at the same column.
TEST_F(TextDraw, ListTextIndentsUnlessAMarkerLeads) {
  drawListText(40, 50, "x");
  EXPECT_EQ(GetX(), 40 + charWidths[128] + TextWidth("x"));
  drawListText(40, 100, "\x80x");
  EXPECT_EQ(GetX(), 40 + charWidths[128] + TextWidth("x"));
  drawListText(40, 150, "\x7Fx");
  EXPECT_EQ(GetX(), 40 + charWidths[127] + TextWidth("x"));
}

TEST_F(TextDraw, ByteThreeCentresInTheHelpWidth) {
  const std::string line = "\3Centred";
  drawColouredText(HelpTextArea.x1, 50, TextRole, MarkRole, line);
  const int w = TextWidth("Centred");
  const int start = HelpTextArea.x1 + (helpTextWidth - w) / 2;
  EXPECT_EQ(count(text, HelpTextArea.x1, 40, start - 1, 90), 0);
  EXPECT_GT(count(text, start, 40, start + w, 90), 0);
  // Too wide to centre: drawn from x, and the byte itself is never drawn.
  uitest::clearScreen(0);
  std::string wide(200, 'W');
  drawColouredText(10, 50, TextRole, MarkRole, "W\3" + wide);
  EXPECT_EQ(GetX(), 10 + TextWidth(("W" + wide).c_str()));
}

TEST_F(TextDraw, CentringAndBoldText) {
  centreMarkedText(100, 300, 50, "~Mid~dle");
  const Rect ink = uitest::inkBox(0, 0, 0, maxX, 120);
  const int w = TextWidth("Middle");
  EXPECT_NEAR(ink.x1, 100 + (200 - w) / 2, 2);
  uitest::clearScreen(0);
  SetColor(text);
  // Here x is the right edge of the text, and the tildes must not switch to the mark colour.
  drawBoldText(300, 50, 1, 1, "~Bold~");
  const Rect bold = uitest::inkBox(0, 0, 0, maxX, 120);
  EXPECT_LE(bold.x2, 300);
  // Also fails if nothing was drawn, because inkBox then returns -1 for x2.
  EXPECT_GE(bold.x2, 300 - 3);
  EXPECT_EQ(count(mark, 0, 0, maxX, 120), 0);
}

TEST(PlainTildes, TurnsMarksIntoTheTildeGlyph) {
  // A writable array, because plainTildes changes the name in place.
  char name[] = "FLOORP~1.PCX";
  plainTildes(name);
  // The literal is split because a hex escape takes every hex digit that follows, so the 1 would
  // be read as part of it. The font converter gives 0x16 the tilde's glyph.
  EXPECT_EQ(std::string(name), "FLOORP\x16" "1.PCX");
}

}  // namespace
