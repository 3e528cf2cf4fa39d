// Manual clip's movement: the crosshair or the moving corner driven by the mouse
// and the keys, kept on the picture, the view scrolling after it, and the size
// of the rubber band in the title bar.
#include <cstdio>
#include <cstdlib>

#include "clip/clip_save.h"
#include "clip/manual_clip_state.h"
#include "image/view.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/panels.h"

namespace {

constexpr uint16_t KeyKp8 = 0x4838, KeyKp2 = 0x5032, KeyKp4 = 0x4B34, KeyKp6 = 0x4D36;

struct KeyStep {
  uint16_t key;
  int dx, dy;
};
// Arrow keys move by one pixel, the keypad codes by eight.
constexpr KeyStep KeySteps[] = {
    {keyLeft, -1, 0}, {keyRight, 1, 0}, {keyUp, 0, -1}, {keyDown, 0, 1},
    {KeyKp4, -8, 0},  {KeyKp6, 8, 0},   {KeyKp8, 0, -8}, {KeyKp2, 0, 8},
};

// Clamps the point to the picture before the view follows it, so the view is not led past an edge:
// with a last column of 639, x = 636 and dx = 8 give 644, stored as 639.
void moveClamped(int& x, int& y, int dx, int dy) {
  x += dx;
  y += dy;
  const int lastCol = pictureLastColumn(), lastRow = pictureLastRow();
  x = x < 0 ? 0 : (x > lastCol ? lastCol : x);
  y = y < 0 ? 0 : (y > lastRow ? lastRow : y);
  followPoint(x, y);
}

void showSize(ManualClip& s) {
  char text[24];
  formatClipSize(s, text);
  drawOnScreen();
  const int right = TitleBar.x2 - 4;
  // The old text is wiped from 8 pixels left of where it began, since a shorter size would leave
  // digits behind; a negative sizeLeft means there is none to wipe.
  if (s.sizeLeft >= 0) fillByLines(s.sizeLeft - 8, TitleBar.y1, right, TitleBar.y2, 4);
  const int x = right - TextWidth(text);
  SetColor(roleColour(29));
  OutTextXY(x, titleTextPos.y, text);
  s.sizeLeft = x;
  // Outlines are drawn next, and they need the view's viewport and exclusive-or mode back.
  drawOverView();
}

}  // namespace

PictureRect dragRect(const ManualClip& s) { return PictureRect{s.px, s.py, s.mx, s.my}; }

void formatClipSize(const ManualClip& s, char* out) {
  // Both corners belong to the rectangle, hence the + 1: columns 10 and 19 give a width of 10.
  std::snprintf(out, 24, "%dx%d", std::abs(s.px - s.mx) + 1, std::abs(s.py - s.my) + 1);
}

void followPoint(int x, int y) {
  const int w = viewWindow.width, h = viewWindow.rows;
  if (viewScroll.canScrollX) {
    // With w = 640, a step of 8 and col = 0, x = 640 is just outside and gives 8 before the mask
    // is applied.
    if (x > viewScroll.col + w - 1) viewScroll.col = (x + scrollStepX - w) & alignMask;
    else if (x < viewScroll.col) viewScroll.col = x & alignMask;
  }
  if (viewScroll.canScrollY) {
    // Leaves three rows visible below the point: h = 400 and y = 400 give row 4, which shows rows
    // 4 to 403.
    if (y > viewScroll.row + h - 1) viewScroll.row = y - h + 4;
    else if (y < viewScroll.row) viewScroll.row = y & alignMask;
  }
}

void redrawManualView(ManualClip& s) {
  const bool mark = s.marked && !s.dragging;
  PictureRect r = rectOf(s.current);
  redrawClipView(mark ? &r : nullptr, s.blink.dashes);
  s.markShown = mark;
  // Kept because erasing the mark later means drawing it again in this same pattern.
  s.markPattern = s.blink.dashes;
}

void moveByEvent(ManualClip& s, const ClipEvent& e) {
  const int oldCol = viewScroll.col, oldRow = viewScroll.row;
  if (e.dx != 0 || e.dy != 0) {
    // Outside a drag, Shift turns mouse motion to M and leaves the crosshair still; the key steps
    // below ignore Shift.
    if (s.dragging || shiftHeld()) moveClamped(s.mx, s.my, e.dx, e.dy);
    else moveClamped(s.px, s.py, e.dx, e.dy);
  }
  for (const KeyStep& k : KeySteps) {
    if (e.key != k.key) continue;
    if (s.dragging) moveClamped(s.mx, s.my, k.dx, k.dy);
    else moveClamped(s.px, s.py, k.dx, k.dy);
  }
  if (s.dragging) showSize(s);
  if (viewScroll.col != oldCol || viewScroll.row != oldRow) {
    // followPoint does not limit the scroll position, so it is clamped before the view is drawn
    // from it.
    clampScroll();
    redrawManualView(s);
  }
}
