// Exclusive-or outlines over the picture view and the blink rhythm of the rubber band.
#include "clip/clip_draw.h"

#include <algorithm>

#include "image/picture.h"
#include "image/view.h"
#include "platform/graphics/graphics.h"
#include "screen/video_modes.h"
#include "ui/input.h"

namespace {

// The view copies whole bytes of the picture, so a scroll column inside a byte
// (half a window's width, or the last position) shows from that byte's first
// pixel; outlines must stand where the picture is shown, not where the column says.
int shownCol() {
  const int p = pixelsPerByte > 0 ? pixelsPerByte : 1;
  return viewScroll.col - viewScroll.col % p;
}

// Viewport coordinates of a picture point.
int viewX(int x) { return x - shownCol(); }
int viewY(int y) { return y - viewScroll.row; }

}  // namespace

void drawOverView() {
  SetViewPort(viewWindow.x, viewWindow.y, viewWindow.x + viewWindow.width - 1, viewWindow.y + viewWindow.rows - 1,
              true);
  SetWriteMode(XorPut);
  SetColor(maxColour);
}

void drawOnScreen() {
  SetViewPort(0, 0, maxX, maxY, true);
  SetWriteMode(CopyPut);
}

void useLinePattern(uint16_t pattern) { SetLineStyle(UserBitLn, pattern, NormWidth); }

void drawCrosshair(int x, int y) {
  useLinePattern(SolidPattern);
  Line(0, viewY(y), viewWindow.width - 1, viewY(y));
  Line(viewX(x), 0, viewX(x), viewWindow.rows - 1);
}

void drawPictureRect(const PictureRect& r, uint16_t pattern) {
  useLinePattern(pattern);
  Rectangle(viewX(r.x1), viewY(r.y1), viewX(r.x2), viewY(r.y2));
}

uint16_t rotateDashes(uint16_t dashes) { return static_cast<uint16_t>((dashes >> 1) | (dashes << 15)); }

bool blinkDue(uint32_t& last, uint32_t now) {
  if (last > now + 1) last = 0;
  return now >= last + 2;
}

void startBlink(Blink& b, uint16_t pattern) {
  b.shown = false;
  b.last = ticksNow();
  b.pattern = pattern;
}

void blinkStep(Blink& b, const PictureRect& r) {
  if (!blinkDue(b.last, ticksNow())) return;
  b.last += 1;
  drawPictureRect(r, b.pattern);
  b.shown = !b.shown;
  if (!b.shown) {
    b.dashes = rotateDashes(b.dashes);
    b.pattern = b.dashes;
  }
}

void unblink(Blink& b, const PictureRect& r) {
  if (!b.shown) return;
  drawPictureRect(r, b.pattern);
  b.shown = false;
}

Rect outlineBounds(const PictureRect& r) {
  const int left = viewWindow.x - 16, top = viewWindow.y - 16;
  const int right = viewWindow.x + viewWindow.width, bottom = viewWindow.y + viewWindow.rows;
  const int ox = viewWindow.x - shownCol(), oy = viewWindow.y - viewScroll.row;
  const int x1 = std::max(std::min(r.x1, r.x2) + ox, left), x2 = std::min(std::max(r.x1, r.x2) + ox, right);
  const int y1 = std::max(std::min(r.y1, r.y2) + oy, top), y2 = std::min(std::max(r.y1, r.y2) + oy, bottom);
  if (x1 > x2 || y1 > y2) return Rect{0, 0, -1, -1};
  return Rect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2), static_cast<int16_t>(y2)};
}
