// Scroll bar geometry, drawing with arrow glyphs and checkered tracks, and thumb placement.
#include "ui/scroll_bar.h"

#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/panels.h"
#include "ui/scroll_bar_parts.h"

// Holds the geometry of one vertical and one horizontal scroll bar, draws them and moves their
// thumbs. A bar must be placed first, because drawing and thumb moves read the boxes, track and
// travel worked out there. A thumb covers part of the checkered track, so the pixels under it are
// saved before it is painted and put back before it moves. A thumb coordinate of -1 means that the
// bar has no thumb yet.
VScrollBar vScrollBar;
HScrollBar hScrollBar;

namespace {

int16_t s16(int v) { return static_cast<int16_t>(v); }
Rect rect(int x1, int y1, int x2, int y2) { return Rect{s16(x1), s16(y1), s16(x2), s16(y2)}; }

void panel(const Rect& r) { drawRaisedPanel(r.x1, r.y1, r.x2, r.y2, 10); }

void column(int x, int y1, int y2) { Line(x, y1, x, y2); }
void row(int y, int x1, int x2) { Line(x1, y, x2, y); }

// Keeps the drawing colour and line style around the glyph lines.
struct GlyphPen {
  // Read before the constructor body sets the glyph colour, so it is the caller's.
  int colour = GetColor();
  LineSettings line;
  GlyphPen() {
    GetLineSettings(line);
    SetLineStyle(SolidLn, 0xFFFF, NormWidth);
    SetColor(roleColour(13));
  }
  ~GlyphPen() {
    SetColor(colour);
    SetLineStyle(line.lineStyle, line.upattern, line.thickness);
  }
};

void setVGeometry(int x1, int y1, int x2, int y2) {
  VScrollBar& v = vScrollBar;
  v.upBox = rect(x1, y1, x2, y1 + arrowHeight);
  v.track = rect(x1, y1 + arrowHeight + 1, x2, y2 - arrowHeight - 1);
  v.downBox = rect(x1, y2 - arrowHeight, x2, y2);
  v.thumbW = s16(arrowWidth - 2 * thumbInsetX);
  v.thumbH = s16(arrowHeight - 4);
  // Travel is how far the thumb's top can move. For y 0..100, arrowHeight 12 and thumbInsetY 2,
  // the track is 13..87, the thumb 8 high and the travel 62: its top runs from 15 to 77, and its
  // bottom stops at 85, two pixels inside the track.
  v.travel = s16(v.track.y2 - v.track.y1 - v.thumbH - 2 * thumbInsetY);
}

}  // namespace

Rect vThumbRect() {
  const VScrollBar& v = vScrollBar;
  const int x = v.track.x1 + thumbInsetX;
  return rect(x, v.thumbY, x + v.thumbW, v.thumbY + v.thumbH);
}

Rect hThumbRect() {
  const HScrollBar& h = hScrollBar;
  const int y = h.track.y1 + 2;
  return rect(h.thumbX, y, h.thumbX + h.thumbW, y + h.thumbH);
}

// Saves the screen under r into buffer; false (nothing saved) when it would not fit.
bool saveUnder(const Rect& r, uint8_t* buffer) {
  if (ImageSize(r.x1, r.y1, r.x2, r.y2) > ThumbSaveBytes) return false;
  GetImage(r.x1, r.y1, r.x2, r.y2, buffer);
  return true;
}

void drawVThumb() {
  const Rect r = vThumbRect();
  // Must come before the panel is painted. Drawing again at the same place without a restore or a
  // fresh track would save the thumb itself as background.
  vScrollBar.savedValid = saveUnder(r, vScrollBar.saved);
  panel(r);
}

void drawHThumb() {
  const Rect r = hThumbRect();
  hScrollBar.savedValid = saveUnder(r, hScrollBar.saved);
  panel(r);
}

void restoreVThumb() {
  if (vScrollBar.thumbY != -1 && vScrollBar.savedValid) {
    const Rect r = vThumbRect();
    PutImage(r.x1, r.y1, vScrollBar.saved, CopyPut);
  }
  // The saved pixels count once; a second restore must not paste them over something drawn since.
  vScrollBar.savedValid = false;
}

void restoreHThumb() {
  if (hScrollBar.thumbX != -1 && hScrollBar.savedValid) {
    const Rect r = hThumbRect();
    PutImage(r.x1, r.y1, hScrollBar.saved, CopyPut);
  }
  hScrollBar.savedValid = false;
}

void placeMainScrollBars() {
  const Rect& va = VScrollBarArea;
  setVGeometry(va.x1, va.y1, va.x2, va.y2);
  vScrollBar.thumbY = -1;
  // Pixels saved at the old place do not belong to the new geometry.
  vScrollBar.savedValid = false;

  const Rect& ha = HScrollBarArea;
  HScrollBar& h = hScrollBar;
  h.leftBox = rect(ha.x1, ha.y1, ha.x1 + arrowWidth, ha.y2);
  h.track = rect(ha.x1 + arrowWidth + 1, ha.y1, ha.x2 - arrowWidth - 1, ha.y2);
  h.rightBox = rect(ha.x2 - arrowWidth, ha.y1, ha.x2, ha.y2);
  h.thumbW = s16(arrowWidth - 2 * thumbInsetX);
  h.thumbH = s16(arrowHeight - 4);
  // Leaves thumbInsetX + 1 pixels free at both ends. With arrowWidth 16, thumbInsetX 2 and a track
  // of 17..183, the travel is 148: the thumb's left edge runs from 20 to 168 and its right edge
  // ends at 180.
  h.travel = s16(h.track.x2 - h.track.x1 - arrowWidth - 2);
  h.thumbX = -1;
  h.savedValid = false;
}

void placeVScrollBar(int x1, int y1, int x2, int y2) {
  // The bar stands to the right of the given box: with x2 = 200 and arrowWidth 16 it covers
  // 204..220.
  const int bx1 = x2 + arrowWidth / 4;
  setVGeometry(bx1, y1, bx1 + arrowWidth, y2);
  vScrollBar.thumbY = s16(vScrollBar.track.y1 + thumbInsetY);
  vScrollBar.savedValid = false;
}

void drawVScrollBar() {
  const VScrollBar& v = vScrollBar;
  const int w = arrowWidth, h = arrowHeight, s = vArrowStep;
  const int c = v.upBox.x1 + (w + 1) / 2;
  const int a = 2 - w / 10;
  const int n = w / 5 + a;
  const int startLength = w * s / 5 + 2 * a;

  panel(v.upBox);
  {
    GlyphPen pen;
    const int b = v.upBox.y1 + h - 2 - h / 15;
    int length = startLength;
    // Each pass adds a column on either side, shorter by s, from a common base line, so the middle
    // forms the tip. For w = 16 and s = 1, four passes draw lengths 5, 4, 3 and 2.
    for (int i = 1; i <= n; ++i, length -= s) {
      column(c + i - 1, b - length, b);
      column(c - i + a, b - length, b);
    }
  }
  panel(v.track);
  fillChecker(v.track.x1 + thumbInsetX, v.track.y1 + thumbInsetY, v.track.x2 - thumbInsetX,
              v.track.y2 - thumbInsetY, 9);
  panel(v.downBox);
  {
    GlyphPen pen;
    const int t = v.downBox.y2 - h + 2 + h / 15;
    int length = startLength;
    for (int i = 1; i <= n; ++i, length -= s) {
      column(c + i - 1, t, t + length);
      column(c - i + a, t, t + length);
    }
  }
  // Comes last, so that the pixels saved under the thumb are the track just painted.
  if (v.thumbY != -1) drawVThumb();
}

void drawHScrollBar() {
  const HScrollBar& hb = hScrollBar;
  const int w = arrowWidth, h = arrowHeight, s = hArrowStep;
  const int m = hb.leftBox.y1 + h / 2;
  const int n = (h + 1) / 3;

  panel(hb.leftBox);
  {
    GlyphPen pen;
    const int r = hb.leftBox.x1 + w - thumbInsetX;
    int length = n * s + 1 - 3 * (h / 16);
    // Rows go outwards from the middle one, which the first pass draws twice. For h = 15 and s = 2
    // the lengths are 11, 9, 7, 5 and 3.
    for (int i = 1; i <= n; ++i, length -= s) {
      row(m + i - 1, r - length, r);
      row(m - i + 1, r - length, r);
    }
  }
  panel(hb.track);
  fillChecker(hb.track.x1 + thumbInsetX + 1, hb.track.y1 + 2, hb.track.x2 - thumbInsetX - 1,
              hb.track.y2 - 2, 9);
  panel(hb.rightBox);
  {
    GlyphPen pen;
    const int l = hb.rightBox.x2 - w + thumbInsetX;
    int length = n * s + 1 - 2 * (h / 16);
    for (int i = 1; i <= n; ++i, length -= s) {
      row(m + i - 1, l, l + length);
      row(m - i + 1, l, l + length);
    }
  }
  if (hb.thumbX != -1) drawHThumb();
}

int16_t divRounded(int32_t n, int32_t d) {
  if (d == 0) return 0;
  // Adding half the divisor rounds a positive quotient to the nearest: 5 / 2 gives (5 + 1) / 2 =
  // 3. The sum is taken in 64 bits so it cannot overflow.
  return static_cast<int16_t>((static_cast<int64_t>(n) + d / 2) / d);
}

namespace {

// Offset of position pos of 0..max along a travel: 0 at the first position, the
// whole travel at the last and past it, never outside the travel. The callers'
// positions run one or two past max (the last list item, the last scroll row), so
// a position at or past max is at the bottom even when max is 0 or less; position
// 0 stays at the top. (Scaling by (travel + 1) / (max + 1) left the thumb short of
// the bottom at the last item of a short list.)
int thumbOffset(int pos, int max, int travel) {
  if (pos <= 0 || travel <= 0) return 0;
  if (pos >= max) return travel;
  int offset = divRounded(static_cast<int32_t>(pos) * travel, max);
  if (offset > travel) offset = travel;
  return offset;
}

}  // namespace

void setVThumb(int pos, int max) {
  // Must run while thumbY still holds the old position, since the restore takes its place from it.
  restoreVThumb();
  VScrollBar& v = vScrollBar;
  v.thumbY = s16(v.track.y1 + thumbInsetY + thumbOffset(pos, max, v.travel));
  drawVThumb();
}

void setHThumb(int pos, int max) {
  restoreHThumb();
  HScrollBar& h = hScrollBar;
  // The inset plus 1 is also where the checkered part of the track begins.
  h.thumbX = s16(h.track.x1 + thumbInsetX + 1 + thumbOffset(pos, max, h.travel));
  drawHThumb();
}
