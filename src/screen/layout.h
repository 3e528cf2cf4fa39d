// Screen layout per resolution: sizes, rectangles of the main screen, tab stops, text measuring, region fill.
#pragma once
#include <cstdint>
#include <string_view>
#include "screen/rect.h"
#include "screen/text_table.h"

// Sizes (pixels), set by computeLayout.
extern int buttonHeight;     // lineHeight + lineGap + 2
extern int itemHeight;       // one line of a sub-menu or list: lineHeight + 3
extern int mainLabelWidth;   // widest main button label without "~"
extern int panelWidth;       // width of the menu panel, even
extern int panelBottom;      // lower edge of the menu panel
extern int buttonWidth;      // dialog buttons 0..10
extern int portButtonWidth;  // dialog buttons 11..15
extern int helpTextWidth;

// Rectangles of the main screen.
extern Rect MessageLineArea;
extern Rect WorkArea;
extern Rect TitleBar;
extern Rect ViewArea;
extern Rect DialogArea;
extern Rect HelpTextArea;
extern Point titleTextPos;
// The view's scroll bars as placed beside ViewArea (ScrollBar records copy these).
extern Rect VScrollBarArea;
extern Rect HScrollBarArea;

// Tab stops: tabStops[i] = (maxX + 1) x i div 10 for i = 1..20; tabStops[0] = 0.
constexpr int TabStopCount = 20;
extern int16_t tabStops[TabStopCount + 1];

// After lineHeight and lineGap are known (enterGraphics): every size, rectangle
// and tab stop. Graphics set-up then has the toolkit build its button records
// and place its scroll bars from them.
void computeLayout();

// The text of a label without its "~" marks, at most 254 characters (NUL-terminated).
struct PlainText {
  uint8_t length = 0;
  char text[256] = {};
  std::string_view view() const { return std::string_view(text, length); }
};
PlainText withoutMarks(std::string_view text);
// Library text width of a label drawn without its "~" marks.
int labelWidth(std::string_view label);
inline int labelWidth(const uint8_t* item) { return labelWidth(itemText(item)); }
// Widest item of a list without marks.
int maxLabelWidth(StringList list);
// Width by charWidths with tabs moving on to the next tab stop; "~" counts as drawn.
int textWidthTabs(std::string_view text);
// Next tab stop strictly right of offset (past the last stop: the offset itself).
int nextTabStop(int offset);

// Paints the connected area of (x, y)'s colour with colour (drawing colour and line style kept).
void fillRegion(int x, int y, int colour);
