// Tests of text: font registration by header name, metrics of the linked fonts at the
// program's sizes, measuring against drawing, the current position and clipping.
#include <cstring>
#include <string>
#include <vector>
#include "graphics_fixture.h"

namespace {

// Rows and columns that hold any pixel of a colour inside a box.
struct Ink { int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; };
// The box is inclusive on all four sides. With no ink the result keeps left and top at 1 << 30 and
// right and bottom at -1, so bottom >= 0 is the test for ink. An empty result passes bounds such
// as left >= 40 or right < 60 without a pixel drawn, which is why callers check for ink
// separately.
Ink inkIn(int x1, int y1, int x2, int y2) {
  Ink ink;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (memoryPixel(x, y) != 0) {
        if (x < ink.left) ink.left = x;
        if (x > ink.right) ink.right = x;
        if (y < ink.top) ink.top = y;
        if (y > ink.bottom) ink.bottom = y;
      }
  return ink;
}

// A fresh library in the given mode with the font at its natural size, scaled vertically
// by scaleY / 8 as the program does, drawing in white.
bool enterTextMode(int driver, int mode, int font, int scaleY) {
  bootGraphics();
  if (!enterMode(driver, mode)) return false;
  SetTextStyle(font, HorizDir, 4);
  // SetTextStyle sets a size as well, so the factors have to follow it. They are width 1/1 and
  // height scaleY/8: 14 makes the characters 1.75 times as high and leaves their widths alone.
  SetUserCharSize(1, 1, scaleY, 8);
  SetColor(15);
  return true;
}


TEST(GraphicsText, FontsRegisterByTheirHeaderName) {
  bootGraphics();
  FontImage* trip = linkedTriplexFont();
  struct Case { const char* name; int result; };
  // The same image is registered under each name, so the four header letters alone decide the
  // number returned. The match is exact: lower-case "trip" is as unknown as "XXXX".
  const Case cases[] = {{"GOTH", GothicFont}, {"SANS", SansSerifFont}, {"LITT", SmallFont}, {"TRIP", TriplexFont},
                        {"XXXX", grInvalidFontNum}, {"trip", grInvalidFontNum}};
  for (const Case& c : cases) {
    setFontHeaderName(trip, c.name);
    EXPECT_EQ(RegisterBGIfont(trip), c.result) << c.name;
  }
  // The renaming was done in the image that linkedTriplexFont returned, so its own name goes back
  // for the next user of that image.
  setFontHeaderName(trip, "TRIP");
}

TEST(GraphicsText, DamagedFontImagesAreRefused) {
  bootGraphics();
  const FontImage* good = linkedGothicFont();
  // The damage is done to copies, so the linked font stays whole for the other tests.
  std::vector<uint8_t> copy(good->data, good->data + good->size);
  struct Case { const char* name; size_t at; int value; uint32_t size; };
  // A value of -1 changes no byte, and a size of 0 means the full length. So "cut short" offers
  // intact bytes with a length of only 100, while the cases with a value alter one byte at full
  // length.
  const Case cases[] = {
      {"signature", 4, 'X', 0}, {"version", 6, 9, 0}, {"no units", 7, 0, 0}, {"range reversed", 8, 200, 0},
      {"size field", 14, 0x01, 0}, {"stroke offset past the end", 16 + 2, 0xFF, 0}, {"cut short", 0, -1, 100},
      {"header only", 0, -1, 10}, {"lead as tall as the text", 13, 200, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = copy;
    if (c.value >= 0) bad[c.at] = static_cast<uint8_t>(c.value);
    // The stroke offset takes two bytes. Setting both to 0xFF makes it 0xFFFF, where one changed
    // byte alone could still give an offset inside the data.
    if (c.value >= 0 && c.at == 18) bad[19] = 0xFF;
    FontImage image{bad.data(), c.size ? c.size : static_cast<uint32_t>(bad.size())};
    EXPECT_EQ(RegisterBGIfont(&image), grInvalidFont) << c.name;
    EXPECT_EQ(GraphResult(), grInvalidFont);
  }
  EXPECT_EQ(RegisterBGIfont(nullptr), grInvalidFont);
  // The control case: the same copy without damage registers, so the refusals above come from the
  // changed byte or length and not from the copying.
  FontImage intact{copy.data(), static_cast<uint32_t>(copy.size())};
  EXPECT_EQ(RegisterBGIfont(&intact), GothicFont);
}

TEST(GraphicsText, LinkedFontsHaveTheProgramsSizes) {
  struct Case { const char* mode; int driver, mode_, font, scaleY; int minA, maxA; };
  // The Triplex capital is 8 rows high at 8/8, so the height follows scaleY: 8 * 14 / 8 = 14 and 8
  // * 20 / 8 = 20. The Gothic font may come out at 7 or 8 rows.
  const Case cases[] = {
      {"640x200", 9, 0, TriplexFont, 8, 8, 8}, {"640x350", 9, 1, TriplexFont, 14, 14, 14},
      {"640x480", 9, 2, TriplexFont, 20, 20, 20}, {"320x200", 17, 0, GothicFont, 8, 7, 8},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(enterTextMode(c.driver, c.mode_, c.font, c.scaleY));
    const int h = TextHeight("A");
    EXPECT_GE(h, c.minA) << c.mode;
    EXPECT_LE(h, c.maxA) << c.mode;
    SetColor(15);
    OutTextXY(20, 30, "A");
    const Ink ink = inkIn(0, 0, 100, 100);
    EXPECT_EQ(ink.top, 31) << c.mode << ": top justification leaves one blank row above the capital";
    EXPECT_EQ(ink.bottom, 30 + h - 1) << c.mode << ": the capital's foot is on the last row of TextHeight";
    // The blank row counts in TextHeight but holds no ink. With h = 20 the ink runs from row 31 to
    // row 49, which is 19 rows, hence the tolerance of one.
    EXPECT_NEAR(ink.bottom - ink.top + 1, h, 1) << c.mode << ": the drawn A is as high as TextHeight says";
    EXPECT_GE(ink.left, 20);
    EXPECT_LT(ink.right, 20 + TextWidth("A")) << c.mode << ": the ink stays inside the advance";
  }
}

// Lines of text are set TextHeight * 9 / 8 apart and labels are placed at the top edge of
// their buttons: every character must keep off row y and end above the next line.
TEST(GraphicsText, EveryCharacterStaysInsideItsLine) {
  struct Case { const char* mode; int driver, mode_, font, scaleY; };
  const Case cases[] = {
      {"640x200", 9, 0, TriplexFont, 8},  {"640x350", 9, 1, TriplexFont, 14}, {"640x480", 9, 2, TriplexFont, 20},
      {"closed-up rows", 9, 2, TriplexFont, 17}, {"320x200", 17, 0, GothicFont, 8},
      {"320x200 small", 17, 0, GothicFont, 5}, {"tiny", 9, 2, TriplexFont, 2},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(enterTextMode(c.driver, c.mode_, c.font, c.scaleY));
    // Whole-number division rounds the line distance down: h = 8 gives 9 rows, 14 gives 15 and 20
    // gives 22. A descender therefore has only one or two rows below the baseline.
    const int h = TextHeight("A"), lh = h * 9 / 8;
    // Text under three rows high has no row to spare for the lead, so the "tiny" case may start on
    // row y itself.
    const int lead = h >= 3 ? 1 : 0;
    for (int code = 0x15; code <= 0x80; ++code) {
      // Leaves 0x15, 0x16 and 0x21 to 0x80. The space, 0x20, is among the codes passed over, since
      // it would fail the check that something is drawn.
      if (code > 0x16 && code < 0x21) continue;
      const char one[2] = {static_cast<char>(code), 0};
      ClearDevice();
      OutTextXY(40, 30, one);
      const Ink ink = inkIn(0, 0, 120, 100);
      // This has to stop the test: a character without ink would pass all four bounds below.
      ASSERT_GE(ink.bottom, 0) << c.mode << " code " << code << " draws nothing";
      EXPECT_GE(ink.top, 30 + lead) << c.mode << " code " << code << " reaches into the lead";
      EXPECT_LE(ink.bottom, 30 + lh - 1) << c.mode << " code " << code << " reaches into the next line";
      EXPECT_GE(ink.left, 40) << c.mode << " code " << code;
      EXPECT_LT(ink.right, 40 + TextWidth(one)) << c.mode << " code " << code << " spills out of its advance";
    }
    // Moves on to the next case, not the next character: below eight rows the descender and
    // baseline checks are left out.
    if (h < 8) continue;
    // Descenders still descend, and the small letters sit on the capitals' baseline.
    for (const char* text : {"p", "g", "y", "j", "q"}) {
      ClearDevice();
      OutTextXY(40, 30, text);
      EXPECT_GT(inkIn(0, 0, 120, 100).bottom, 30 + h - 1) << c.mode << " " << text;
    }
    ClearDevice();
    OutTextXY(40, 30, "x");
    EXPECT_EQ(inkIn(0, 0, 120, 100).bottom, 30 + h - 1) << c.mode;
  }
}

// At 320 pixels a mark rounded onto two columns reads as something else (an apostrophe
// as a double quote), so thin marks get one column and the quote keeps its two strokes.
TEST(GraphicsText, ThinMarksOfTheSmallFontAreOneColumn) {
  struct Case { const char* text; int columns; };
  const Case cases[] = {{"'", 1}, {",", 1}, {".", 1}, {"!", 1}, {"i", 1}, {"l", 1}, {"\"", 2}};
  ASSERT_TRUE(enterTextMode(17, 0, GothicFont, 8));
  for (const Case& c : cases) {
    ClearDevice();
    OutTextXY(40, 30, c.text);
    int columns = 0;
    // A box one column wide has right == x exactly when that column holds ink, so each comparison
    // adds 1 or 0. Counting inked columns leaves out gaps: strokes in columns 42 and 44 count as
    // 2, though the mark spans 3.
    for (int x = 30; x < 70; ++x) columns += inkIn(x, 20, x, 50).right == x;
    EXPECT_EQ(columns, c.columns) << c.text;
  }
}

// The questions of the message boxes end in "?": when its dot closes up with the stroke
// above it the mark reads as a 7 ("quit7"). A blank row must part the dot from the rest.
TEST(GraphicsText, DotsOfQuestionAndExclamationMarksStandApart) {
  struct Case { const char* mode; int driver, mode_, font, scaleY; };
  const Case cases[] = {{"640x200", 9, 0, TriplexFont, 8}, {"640x350", 9, 1, TriplexFont, 14},
                        {"640x480", 9, 2, TriplexFont, 20}, {"320x200", 17, 0, GothicFont, 8}};
  for (const Case& c : cases) {
    ASSERT_TRUE(enterTextMode(c.driver, c.mode_, c.font, c.scaleY));
    for (const char* mark : {"?", "!"}) {
      ClearDevice();
      OutTextXY(40, 30, mark);
      const Ink ink = inkIn(0, 0, 120, 100);
      ASSERT_GE(ink.bottom, 0) << c.mode << " " << mark;
      // Rows of ink from the foot upwards: the dot, then at least one blank row.
      int y = ink.bottom;
      while (y >= ink.top && inkIn(0, y, 120, y).bottom >= 0) --y;
      // The loop stops on the first blank row above the foot, or on ink.top - 1 if there is none.
      // With ink in rows 31 to 37 and a dot on row 37 alone, y ends at 36 and passes; a mark
      // without a gap runs on to 30 and fails.
      EXPECT_GT(y, ink.top) << c.mode << " " << mark << ": the dot touches the stroke";
    }
  }
}

TEST(GraphicsText, LongestMessageFitsTheSmallScreen) {
  ASSERT_TRUE(enterTextMode(17, 0, GothicFont, 8));
  EXPECT_LE(TextWidth("You do not have enough memory to print this image."), 240);
  // The message has 50 characters, so the two limits allow an average advance of 3 to 4.8 columns.
  // The lower one catches a measure that passes the upper one only because it is far too small.
  EXPECT_GE(TextWidth("You do not have enough memory to print this image."), 150);
}

TEST(GraphicsText, WidthIsTheSumOfTheCharacterWidthsAndTheAdvance) {
  const int fonts[] = {DefaultFont, TriplexFont, GothicFont};
  // The text mixes ordinary characters with the codes 0x7f, 0x80 and 0x16. The space after \x80
  // and \x16 matters to the compiler too: a hex escape runs on through any hex digits that follow
  // it.
  const char* text = "Load .PCX \x7f\x80 ~\x16 W";
  for (int font : fonts) {
    ASSERT_TRUE(enterTextMode(VgaDriver, 2, font, 20));
    int sum = 0;
    for (const char* p = text; *p; ++p) {
      const char one[2] = {*p, 0};
      sum += TextWidth(one);
    }
    // Holds only if nothing is added or taken away between neighbours, so callers may add up the
    // widths of parts of a text.
    EXPECT_EQ(TextWidth(text), sum) << font;
    const char tilde[2] = {'~', 0}, copy[2] = {0x16, 0}, closed[2] = {0x7f, 0}, open[2] = {char(0x80), 0};
    EXPECT_EQ(TextWidth(tilde), TextWidth(copy)) << font;
    EXPECT_GT(TextWidth(closed), 0) << font;
    EXPECT_GT(TextWidth(open), 0) << font;
    MoveTo(10, 50);
    OutText("Load");
    EXPECT_EQ(GetX(), 10 + TextWidth("Load")) << font;
    EXPECT_EQ(GetY(), 50);
    // Continues where "Load" ended, without another MoveTo. Two pieces must end in the same column
    // as "Loaded" in one piece, with y unchanged.
    OutText("ed");
    EXPECT_EQ(GetX(), 10 + TextWidth("Loaded")) << font;
    const Ink ink = inkIn(0, 0, 639, 479);
    EXPECT_GE(ink.left, 10);
    EXPECT_LT(ink.right, 10 + TextWidth("Loaded")) << font;
  }
}

TEST(GraphicsText, OwnGlyphsAreDrawnInEveryFont) {
  const int fonts[] = {DefaultFont, TriplexFont, GothicFont};
  const unsigned char codes[] = {0x15, 0x16, 0x7f, 0x80};
  for (int font : fonts) {
    for (unsigned char code : codes) {
      bootGraphics();
      // Entering the mode again for each glyph leaves only that glyph's pixels to be counted
      // below.
      ASSERT_TRUE(enterMode(VgaDriver, 2));
      SetTextStyle(font, HorizDir, 4);
      const char one[2] = {static_cast<char>(code), 0};
      OutTextXY(5, 5, one);
      EXPECT_GT(countNonZero(), 4) << font << " code " << int(code);
    }
  }
}

TEST(GraphicsText, TextIsClippedToTheViewport) {
  for (int font : {DefaultFont, TriplexFont, GothicFont}) {
    ASSERT_TRUE(enterTextMode(VgaDriver, 2, font, 20));
    SetViewPort(50, 50, 90, 60, true);
    // Coordinates count from the viewport's corner, so this text starts at screen position 43, 47.
    // It is cut at the left and top, and its length carries it past the right edge at column 90.
    OutTextXY(-7, -3, "Clipped text WWW");
    // 30000 is close to the 16-bit limit of 32767. A position that wrapped around while being
    // added up could bring ink back into view.
    OutTextXY(30000, 30000, "far away");
    OutTextXY(-30000, -30000, "far away");
    const Ink ink = inkIn(0, 0, 639, 479);
    EXPECT_GE(ink.left, 50) << font;
    EXPECT_GE(ink.top, 50) << font;
    EXPECT_LE(ink.right, 90) << font;
    EXPECT_LE(ink.bottom, 60) << font;
    // Without this the four bounds would also hold for a viewport in which nothing was drawn.
    EXPECT_GT(countNonZero(), 0) << font;
  }
}

TEST(GraphicsText, HighCharacterCodesAreSafe) {
  bootGraphics();
  ASSERT_TRUE(enterMode(16, 0));
  std::string all;
  // Starts at 1 because a zero byte would end the C string. Codes from 128 up are negative where
  // char is signed, so a table indexed by the plain char would be read before its start.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  for (int font : {DefaultFont, TriplexFont, GothicFont}) {
    SetTextStyle(font, HorizDir, 4);
    EXPECT_GE(TextWidth(all.c_str()), 0);
    OutTextXY(0, 100, all.c_str());
  }
}

TEST(GraphicsText, BadStylesAreRefused) {
  bootGraphics();
  ASSERT_TRUE(enterMode(VgaDriver, 2));
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetUserCharSize(1, 1, 1, 1);
  const int width = TextWidth("Menu");
  struct Case { int mx, dx, my, dy; };
  // Covers zero divisors, a zero and a negative multiplier, and factors of 1000, which are too
  // large in either direction.
  const Case cases[] = {{1, 0, 1, 1}, {1, 1, 1, 0}, {0, 1, 1, 1}, {-1, 1, 1, 1}, {1000, 1, 1, 1}, {1, 1, 1, 1000}};
  for (const Case& c : cases) {
    SetUserCharSize(c.mx, c.dx, c.my, c.dy);
    EXPECT_EQ(GraphResult(), grError);
    EXPECT_EQ(TextWidth("Menu"), width) << "the last good size stays";
  }
  SetTextStyle(TriplexFont, VertDir, 4);
  EXPECT_EQ(GraphResult(), grError);
  SetTextStyle(SansSerifFont, HorizDir, 4);
  EXPECT_EQ(GraphResult(), grFontNotFound) << "never registered";
  // Neither refused style replaced the font or its size: the width is still that of Triplex at
  // 1/1.
  EXPECT_EQ(TextWidth("Menu"), width);
}

TEST(GraphicsText, JustificationPlacesTheTextAroundThePoint) {
  // The bitmap "I" has ink in columns 2-4 and rows 0-6 of its 8 x 8 cell.
  struct Case { int horiz, vert; int left, top; };
  // left and top give the corner of the 8 x 8 cell. Right justification starts at 100 - 8 = 92 and
  // centring at 100 - 4 = 96. Bottom justification puts the cell's last row on y, so it starts at
  // 50 - 7 = 43, while vertical centring starts at 50 - 4 = 46.
  const Case cases[] = {{LeftText, TopText, 100, 50},  {RightText, TopText, 92, 50}, {CenterText, TopText, 96, 50},
                        {LeftText, BottomText, 100, 43}, {RightText, CenterText, 92, 46}};
  for (const Case& c : cases) {
    bootGraphics();
    ASSERT_TRUE(enterMode(VgaDriver, 2));
    SetTextStyle(DefaultFont, HorizDir, 4);
    SetTextJustify(c.horiz, c.vert);
    OutTextXY(100, 50, "I");
    const Ink ink = inkIn(0, 0, 300, 300);
    EXPECT_EQ(ink.left, c.left + 2) << c.horiz << "/" << c.vert;
    EXPECT_EQ(ink.right, c.left + 4);
    EXPECT_EQ(ink.top, c.top);
    EXPECT_EQ(ink.bottom, c.top + 6);
    MoveTo(100, 50);
    OutText("I");
    EXPECT_EQ(GetX(), c.horiz == LeftText ? 108 : 100) << "only left-justified text moves the position";
  }
  bootGraphics();
  ASSERT_TRUE(enterMode(VgaDriver, 2));
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetTextJustify(LeftText, BottomText);
  OutTextXY(200, 100, "p");
  EXPECT_EQ(inkIn(0, 0, 639, 479).bottom, 100) << "bottom justification ends the descender on y";
  SetTextJustify(3, TopText);
  EXPECT_EQ(GraphResult(), grError);
}

TEST(GraphicsText, SizeFourIsTheNaturalSize) {
  bootGraphics();
  ASSERT_TRUE(enterMode(VgaDriver, 2));
  SetTextStyle(TriplexFont, HorizDir, 4);
  const int natural = TextWidth("Natural"), height = TextHeight("A");
  SetTextStyle(TriplexFont, HorizDir, 8);
  // Size 8 doubles size 4. The tolerance of 7 allows one column of rounding for each of the seven
  // letters.
  EXPECT_NEAR(TextWidth("Natural"), 2 * natural, 7);
  EXPECT_EQ(TextHeight("A"), 2 * height);
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetUserCharSize(1, 1, 1, 1);
  EXPECT_EQ(TextWidth("Natural"), natural);
  SetTextStyle(DefaultFont, HorizDir, 4);
  // The bitmap font keeps its 8 x 8 cell at size 4, just as the stroked fonts keep their natural
  // size; it is not magnified four times.
  EXPECT_EQ(TextWidth("Natural"), 7 * 8);
  EXPECT_EQ(TextHeight("A"), 8);
}

}  // namespace
