// The main buttons and dialog buttons in their plain, lit and dimmed looks.
#include "ui/buttons.h"

#include "platform/graphics/graphics.h"
#include "ui/panels.h"
#include "ui/text_draw.h"

namespace {

// Paints buttons over what is already on the screen, taking colours by role number so that the
// same code serves every colour set. The dialog routines look the button up in DialogButtons and
// silently ignore an index outside it, while the main button routines take the record itself. The
// lit and dimmed dialog looks cover just the inside of the button, so the panel edge that
// drawButton drew stays visible around them.
bool validIndex(int index) { return index >= 0 && index < DialogButtonCount; }

void line(int x1, int y1, int x2, int y2, int role) {
  SetColor(roleColour(role));
  Line(x1, y1, x2, y2);
}

}  // namespace

void drawMainButton(const Button& b) {
  fillByLines(b.x1 + 2, b.y1 + 1, b.x2 - 2, b.y2 - 1, 17);
  setTextColours(18, 19);
  drawHotkeyText(b.textX, b.textY, itemText(b.label));
}

// The lit look reaches outside the button's rectangle: a button at x 100..150, y 20..30 paints x
// 98..153, y 19..31. Neighbours need that much room, and drawMainButton does not repaint this
// surround.
void drawMainButtonLit(const Button& b) {
  LineSettings old;
  GetLineSettings(old);
  SetLineStyle(SolidLn, 0xFFFF, NormWidth);
  line(b.x1 - 1, b.y1 - 1, b.x2, b.y1 - 1, 0);
  fillByLines(b.x1 - 2, b.y1, b.x2 + 2, b.y2, 0);
  line(b.x2 + 3, b.y1, b.x2 + 3, b.y2, 5);
  // Pattern 0x5555 sets every other pixel, which makes this one edge dotted; the solid style has
  // to return before the face is filled.
  SetLineStyle(UserBitLn, 0x5555, NormWidth);
  line(b.x1, b.y2 + 1, b.x2, b.y2 + 1, 0);
  SetLineStyle(SolidLn, 0xFFFF, NormWidth);
  fillByLines(b.x1, b.y1, b.x2, b.y2, 14);
  line(b.x1, b.y1, b.x1, b.y2, 7);
  line(b.x1 + 1, b.y1, b.x1 + 1, b.y2 - 1, 7);
  // The corners depend on the line ends and the drawing order: role 7 keeps the bottom left pixel
  // and role 8 takes the whole right column.
  line(b.x1, b.y1, b.x2 - 1, b.y1, 7);
  line(b.x1 + 1, b.y2, b.x2, b.y2, 8);
  line(b.x2 - 1, b.y1 + 1, b.x2 - 1, b.y2, 8);
  line(b.x2, b.y1, b.x2, b.y2, 8);
  SetLineStyle(old.lineStyle, old.upattern, old.thickness);
  setTextColours(15, 16);
  drawHotkeyText(b.textX, b.textY, itemText(b.label));
}

void drawButton(int index) {
  if (!validIndex(index)) return;
  const Button& b = DialogButtons[index];
  setTextColours(20, 21);
  drawRaisedPanel(b.x1, b.y1, b.x2, b.y2, 10);
  drawHotkeyText(b.textX, b.textY, itemText(b.label));
}

void drawButtonDimmed(int index) {
  if (!validIndex(index)) return;
  const Button& b = DialogButtons[index];
  fillChecker(b.x1 + 2, b.y1 + 1, b.x2 - 2, b.y2 - 1, 9);
}

void drawButtonLit(int index) {
  if (!validIndex(index)) return;
  const Button& b = DialogButtons[index];
  setTextColours(23, 24);
  fillByLines(b.x1 + 2, b.y1 + 1, b.x2 - 2, b.y2 - 1, 22);
  drawHotkeyText(b.textX, b.textY, itemText(b.label));
}

void moveButton(int index, int x, int y) {
  if (!validIndex(index)) return;
  Button& b = DialogButtons[index];
  // Both distances are taken before b.x1 and b.y1 change, since all later sums need the old
  // corner.
  const int dx = x - b.x1, dy = y - b.y1;
  b.x1 = static_cast<int16_t>(b.x1 + dx);
  b.x2 = static_cast<int16_t>(b.x2 + dx);
  b.textX = static_cast<int16_t>(b.textX + dx);
  b.y1 = static_cast<int16_t>(b.y1 + dy);
  b.y2 = static_cast<int16_t>(b.y2 + dy);
  b.textY = static_cast<int16_t>(b.textY + dy);
}
