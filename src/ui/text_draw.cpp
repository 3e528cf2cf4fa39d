// Text with hotkey marks, tab stops and centring, drawn character by character or in segments.
#include "ui/text_draw.h"

#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/panels.h"

TextColours textColours;
RowTextProc RowTextDrawer = drawTabbedText;

namespace {

void outChar(uint8_t c) {
  const char s[2] = {static_cast<char>(c), '\0'};
  OutText(s);
}

// Draws text[from, to) at the current position (no marks inside).
void outSegment(std::string_view text) {
  // Room for 255 characters and the terminator. Longer text goes out in pieces, 600 characters as
  // 255, 255 and 90, each starting where OutText left the position.
  char buffer[256];
  while (!text.empty()) {
    const size_t n = text.size() < 255 ? text.size() : 255;
    for (size_t i = 0; i < n; ++i) buffer[i] = text[i];
    buffer[n] = '\0';
    OutText(buffer);
    text.remove_prefix(n);
  }
}

// The character-by-character walk shared by the tabbed, list and coloured texts.
// Tab stops count from start. A byte 3 is drawn when centreAt is DrawByte3, skipped
// when it is SkipByte3, and otherwise moves the position to centreAt.
constexpr int DrawByte3 = -1;
constexpr int SkipByte3 = -2;
// The caller must have moved to the starting point already. An unpaired "~" leaves the rest of the
// text in markRole, and the drawing colour is not restored here.
void drawCharwise(int start, int y, std::string_view text, int textRole, int markRole, int centreAt) {
  bool marked = false;
  SetColor(roleColour(textRole));
  for (char ch : text) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (c == '~') {
      marked = !marked;
      SetColor(roleColour(marked ? markRole : textRole));
    } else if (c == '\t') {
      // nextTabStop works on distances from start, so start is taken off before the call and added
      // again after it.
      MoveTo(start + nextTabStop(GetX() - start), y);
    } else if (c == 3 && centreAt != DrawByte3) {
      if (centreAt != SkipByte3) MoveTo(centreAt, y);
    } else {
      outChar(c);
    }
  }
}

}  // namespace

// Works in place, one byte for one, so the length does not change.
void plainTildes(char* text) {
  for (; *text != '\0'; ++text)
    if (*text == '~') *text = PlainTilde;
}

void drawTabbedText(int x, int y, std::string_view text) {
  const int old = GetColor();
  MoveTo(x, y);
  drawCharwise(x, y, text, textColours.textRole, textColours.hotkeyRole, DrawByte3);
  SetColor(old);
}

void drawListText(int x, int y, std::string_view text) {
  const int old = GetColor();
  int start = x;
  MoveTo(x, y);
  // The cast matters where char is signed: a glyph of 128 or above would be negative there and
  // fail the test.
  if (!text.empty() && static_cast<uint8_t>(text[0]) >= 127) {
    SetColor(roleColour(textColours.textRole));
    outChar(static_cast<uint8_t>(text[0]));
    text.remove_prefix(1);
  } else {
    // Tab stops move along with the text here, while a row with a marker counts them from x.
    start = x + charWidths[128];
    MoveTo(start, y);
  }
  drawCharwise(start, y, text, textColours.textRole, textColours.hotkeyRole, DrawByte3);
  SetColor(old);
}

void drawHotkeyText(int x, int y, std::string_view text) {
  MoveTo(x, y);
  SetColor(roleColour(textColours.textRole));
  const size_t open = text.find('~');
  if (open == std::string_view::npos) {
    outSegment(text);
    return;
  }
  outSegment(text.substr(0, open));
  std::string_view rest = text.substr(open + 1);
  const size_t close = rest.find('~');
  // Without a closing "~", close is npos and the mark runs to the end of the text.
  const std::string_view mark = rest.substr(0, close);
  const int markX = GetX();
  SetColor(roleColour(textColours.hotkeyRole));
  outSegment(mark);
  SetColor(roleColour(textColours.textRole));
  // An empty mark has no width, and the line would run backwards from markX.
  if (!mark.empty()) {
    const int after = GetX();
    const int markWidth = after - markX;
    Line(markX, y + lineHeight + 1, markX + markWidth - 2, y + lineHeight + 1);
    // Text after the mark continues from the saved position, whatever drawing the underline did to
    // it.
    MoveTo(after, y);
  }
  // Any further "~" in this part is drawn as a character. The drawing colour stays at the text
  // role.
  if (close != std::string_view::npos) outSegment(rest.substr(close + 1));
}

void drawMarkedText(int x, int y, std::string_view text) {
  MoveTo(x, y);
  bool marked = false;
  for (;;) {
    SetColor(roleColour(marked ? textColours.hotkeyRole : textColours.textRole));
    const size_t at = text.find('~');
    // When no "~" is left, at is npos and substr returns all that remains, so the last piece is
    // drawn before the loop ends.
    outSegment(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
    marked = !marked;
  }
}

void drawColouredText(int x, int y, int textRole, int markRole, std::string_view text) {
  const int old = GetColor();
  int centreAt = SkipByte3;
  if (text.find('\3') != std::string_view::npos) {
    PlainText plain = withoutMarks(text);
    // Byte 3 is squeezed out in place so that it does not count in the width; n never passes i, so
    // nothing unread is overwritten.
    int n = 0;
    for (int i = 0; i < plain.length; ++i)
      if (plain.text[i] != 3) plain.text[n++] = plain.text[i];
    plain.text[n] = '\0';
    const int offset = (helpTextWidth - TextWidth(plain.text)) / 2;
    // With helpTextWidth 400, a text 100 wide and x = 20, the text moves to 170. A text too wide
    // to centre keeps SkipByte3, so its byte 3 is dropped and it simply runs on from x.
    if (offset > 0) centreAt = x + offset;
  }
  MoveTo(x, y);
  drawCharwise(x, y, text, textRole, markRole, centreAt);
  SetColor(old);
}

void centreMarkedText(int x1, int x2, int y, std::string_view text) {
  // With x1 = 10, x2 = 110 and a label 41 wide the text starts at 10 + 59 / 2 = 39. A label wider
  // than the span starts left of x1.
  drawMarkedText(x1 + ((x2 - x1) - labelWidth(text)) / 2, y, text);
}

void centreHotkeyText(int x1, int x2, int y, std::string_view text) {
  drawHotkeyText(x1 + ((x2 - x1) - labelWidth(text)) / 2, y, text);
}

void centreMarkedInWidth(int x, int w, int y, std::string_view text) {
  drawMarkedText(x + (w - labelWidth(text)) / 2, y, text);
}

void drawBoldText(int xRight, int y, int dx, int dy, std::string_view text) {
  const PlainText plain = withoutMarks(text);
  const int x = xRight - TextWidth(plain.text);
  // The copies only go left and up from x, so the right edge stays at xRight; dx = 1 and dy = 0
  // draw the text at x and x - 1.
  for (int i = 0; i <= dx; ++i)
    for (int j = 0; j <= dy; ++j) OutTextXY(x - i, y - j, plain.text);
}
