// Raised, sunken and shadowed panels, outlines, line fills and checkerboards in colour roles.
#include "ui/panels.h"

#include <utility>

#include "platform/graphics/graphics.h"
#include "screen/video_modes.h"

namespace {

// Keeps the drawing colour, line style and fill style of the caller.
struct SavedPen {
  int colour = 0;
  LineSettings line;
  FillSettings fill;
  SavedPen() {
    colour = GetColor();
    GetLineSettings(line);
    GetFillSettings(fill);
    SetLineStyle(SolidLn, 0xFFFF, NormWidth);
  }
  ~SavedPen() {
    SetColor(colour);
    SetLineStyle(line.lineStyle, line.upattern, line.thickness);
    SetFillStyle(fill.pattern, fill.color);
  }
};

void bar(int x1, int y1, int x2, int y2, int role) {
  SetFillStyle(SolidFill, roleColour(role));
  Bar(x1, y1, x2, y2);
}

void line(int x1, int y1, int x2, int y2, int role) {
  SetColor(roleColour(role));
  Line(x1, y1, x2, y2);
}

// light: left columns and top row; dark: bottom row and right columns.
void bevelled(int x1, int y1, int x2, int y2, int face, int light, int dark) {
  line(x1, y1, x1, y2, light);
  line(x1 + 1, y1, x1 + 1, y2, light);
  line(x1, y1, x2, y1, light);
  bar(x1 + 2, y1 + 1, x2 - 2, y2 - 1, face);
  line(x1 + 1, y2, x2, y2, dark);
  line(x2 - 1, y1 + 1, x2 - 1, y2, dark);
  line(x2, y1, x2, y2, dark);
}

}  // namespace

int roleColour(int role) {
  if (role < 0 || role >= ColourRoleCount) return 0;
  return ColourRoles[role];
}

void drawRaisedPanel(int x1, int y1, int x2, int y2, int g) {
  SavedPen pen;
  bevelled(x1, y1, x2, y2, g, g + 1, g + 2);
}

void drawSunkenPanel(int x1, int y1, int x2, int y2, int g) {
  SavedPen pen;
  bevelled(x1, y1, x2, y2, g, g + 2, g + 1);
}

void drawShadowPanel(int x1, int y1, int x2, int y2) {
  SavedPen pen;
  bevelled(x1, y1, x2, y2, 27, 0, 0);
  line(x1 + 1, y2 + 1, x2, y2 + 1, 28);
  if (maxY > 200) line(x1 + 1, y2 + 2, x2, y2 + 2, 28);
  line(x2 + 1, y1 + 2, x2 + 1, y2 + 1, 28);
  line(x2 + 2, y1 + 2, x2 + 2, y2 + 1, 28);
}

void drawOutline(int x1, int y1, int x2, int y2, int role) {
  SavedPen pen;
  SetColor(roleColour(role));
  Rectangle(x1, y1, x2, y2);
}

void fillByLines(int x1, int y1, int x2, int y2, int role) {
  SavedPen pen;
  // The rows drawn one by one give exactly the pixels of one solid bar (fills are
  // drawn in copy mode), and the bar is many times faster in the planar modes.
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  bar(x1, y1, x2, y2, role);
}

void fillChecker(int x1, int y1, int x2, int y2, int role) {
  SavedPen pen;
  SetColor(roleColour(role));
  uint16_t pattern = (x1 & 1) ? 0xAAAA : 0x5555;
  const int step = y2 >= y1 ? 1 : -1;
  for (int y = y1;; y += step) {
    SetLineStyle(UserBitLn, pattern, NormWidth);
    Line(x1, y, x2, y);
    pattern = static_cast<uint16_t>(~pattern);
    if (y == y2) break;
  }
}
