// Drawing list rows and their highlight bars.
#include "ui/choice_list.h"

#include <algorithm>

#include "platform/graphics/graphics.h"
#include "screen/video_modes.h"
#include "ui/panels.h"
#include "ui/text_draw.h"

namespace {
// Draws list rows in two ways: drawRow and drawRowLit paint one row with its own bar through
// drawStyledRow, while drawListRows paints a run of rows on a plain ground. Both send the text
// through RowTextDrawer, so the routine set there decides how labels look.
constexpr size_t RowTextMax = 40;

void drawStyledRow(int fill, int text, int hotkey, const RowStyle& s, int x, int y, std::string_view label) {
  const int colour = GetColor();
  LineSettings line;
  GetLineSettings(line);
  setTextColours(text, hotkey);
  fillByLines(s.x1, y + s.barTop, s.x2, y + s.barTop + s.barHeight, fill);
  RowTextDrawer(x + s.textDx, y + s.textDy, label);
  SetColor(colour);
  SetLineStyle(line.lineStyle, line.upattern, line.thickness);
}
}  // namespace

void drawRow(const RowStyle& s, int x, int y, std::string_view text) {
  drawStyledRow(s.normalFill, s.normalText, s.normalHotkey, s, x, y, text);
}

void drawRowLit(const RowStyle& s, int x, int y, std::string_view text) {
  drawStyledRow(s.litFill, s.litText, s.litHotkey, s, x, y, text);
}

int listIndent(int index, int indentLevels) {
  // Halving comes last to keep the rounding small: with an 8 pixel space, 3 levels give 27 / 2 =
  // 13, not 3 * 4 = 12. A negative index gives 0.
  return std::max(0, std::min(index, indentLevels)) * (charWidths[' '] + 1) / 2;
}

void drawListRows(const ListBox& box, StringList list, int first, int count, int indentLevels, int rowHeight) {
  SetFillStyle(SolidFill, roleColour(10));
  const int items = listCount(list);
  int y = box.firstRowY;
  for (int i = 0; i < count; ++i) {
    // Rows past the end are cleared too, so text drawn there earlier does not remain.
    Bar(box.x1 + 2, y + 1, box.x2 - 2, y + rowHeight);
    const int index = first + i;
    std::string_view text = index < items ? listView(list, index) : std::string_view();
    if (text.size() > RowTextMax) text = text.substr(0, RowTextMax);
    if (!text.empty()) RowTextDrawer(box.textX + listIndent(index, indentLevels), y, text);
    y += rowHeight;
  }
}
