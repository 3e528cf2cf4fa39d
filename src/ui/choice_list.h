// List boxes drawn from a string list, with a highlight bar on the selected row.
#pragma once
#include <cstdint>
#include <string_view>

#include "screen/text_table.h"

// How a dialog draws its rows: the bar's extent, the text offset and the roles
// of a plain and of the selected row.
struct RowStyle {
  int16_t x1 = 0;          // bar's left edge (absolute)
  int16_t barTop = 0;      // bar's top relative to the row's y
  int16_t x2 = 0;          // bar's right edge (absolute)
  int16_t barHeight = 0;   // the bar covers barTop .. barTop + barHeight
  int16_t textDx = 0, textDy = 0;
  int16_t normalFill = 10, normalText = 20, normalHotkey = 21;
  int16_t litFill = 22, litText = 23, litHotkey = 24;
};

// A list's panel, the left edge of its texts and the y of its first row.
struct ListBox {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t textX = 0, firstRowY = 0;
};

// Leave textColours set to the row's roles; colour and line style are restored.
void drawRow(const RowStyle& style, int x, int y, std::string_view text);
void drawRowLit(const RowStyle& style, int x, int y, std::string_view text);
// count rows from item first (empty past the end, texts cut to 40 characters),
// each indented by listIndent and drawn with RowTextDrawer.
void drawListRows(const ListBox& box, StringList list, int first, int count, int indentLevels, int rowHeight);
// Pixels a row is indented: min(index, indentLevels) half space widths.
int listIndent(int index, int indentLevels);
