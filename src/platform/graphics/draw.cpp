// Drawing operations of the graphics library: viewport and clipping, colours and
// styles, pixels, lines with patterns, rectangles, bars and clearing.
#include <cstdint>
#include <cstdlib>
#include <utility>
#include "platform/graphics/graphics_state.h"
#include "platform/video/adapter.h"

namespace {

uint16_t patternFor(const LineSettings& ls) {
  switch (ls.lineStyle) {
    case DottedLn: return 0xCCCC;
    case CenterLn: return 0xFF18;
    case DashedLn: return 0xF0F0;
    case UserBitLn: return ls.upattern;
    default: return 0xFFFF;
  }
}

int clampInt(long v) {
  if (v > 1000000) return 1000000;
  if (v < -1000000) return -1000000;
  return static_cast<int>(v);
}

// Lines of thickness 3 are three parallel lines, side by side across the line's direction.
void styledLine(int x1, int y1, int x2, int y2) {
  if (!gfx.active) return;
  const ClipRect clip = currentClip();
  const uint16_t pattern = patternFor(gfx.line);
  const bool xorMode = gfx.writeMode == XorPut;
  const int sx1 = clampInt(long{gfx.view.left} + x1), sy1 = clampInt(long{gfx.view.top} + y1);
  const int sx2 = clampInt(long{gfx.view.left} + x2), sy2 = clampInt(long{gfx.view.top} + y2);
  drawClippedLine(sx1, sy1, sx2, sy2, pattern, gfx.colour, xorMode, clip);
  videoMarkChanged();
  if (gfx.line.thickness == ThickWidth) {
    const long dx = long{sx2} - sx1, dy = long{sy2} - sy1;
    const bool steep = (dy < 0 ? -dy : dy) > (dx < 0 ? -dx : dx);
    for (int side = -1; side <= 1; side += 2) {
      if (steep) drawClippedLine(sx1 + side, sy1, sx2 + side, sy2, pattern, gfx.colour, xorMode, clip);
      else drawClippedLine(sx1, sy1 + side, sx2, sy2 + side, pattern, gfx.colour, xorMode, clip);
    }
  }
}

void fillScreenRect(int x1, int y1, int x2, int y2, int colour) {
  const ClipRect c = currentClip();
  if (x1 < c.x1) x1 = c.x1;
  if (y1 < c.y1) y1 = c.y1;
  if (x2 > c.x2) x2 = c.x2;
  if (y2 > c.y2) y2 = c.y2;
  for (int y = y1; y <= y2; ++y) surfaceSpan(x1, x2, y, colour);
  videoMarkChanged();
}

}  // namespace

ClipRect currentClip() {
  ClipRect c{0, 0, gfx.width - 1, gfx.height - 1};
  if (gfx.view.clip) {
    if (gfx.view.left > c.x1) c.x1 = gfx.view.left;
    if (gfx.view.top > c.y1) c.y1 = gfx.view.top;
    if (gfx.view.right < c.x2) c.x2 = gfx.view.right;
    if (gfx.view.bottom < c.y2) c.y2 = gfx.view.bottom;
  }
  return c;
}

// The line's pixels are those of a midpoint walk along its major axis, always taken
// from the end with the smaller major coordinate, so a line is the same set of pixels
// whichever end is given first (an exclusive-or line drawn back again vanishes). The
// pattern still starts at (x1, y1). Only the part of the walk inside the clip is
// visited, with the minor coordinate and the pattern position computed for the first
// visited step, so a clipped line shows exactly the pixels and dashes of the unclipped one.
void drawClippedLine(int x1, int y1, int x2, int y2, uint16_t pattern, int colour, bool xorMode, const ClipRect& clip) {
  if (clip.x2 < clip.x1 || clip.y2 < clip.y1) return;
  const bool xMajor = std::labs(long{x2} - x1) >= std::labs(long{y2} - y1);
  const bool reversed = xMajor ? x2 < x1 : y2 < y1;
  if (reversed) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long dx = long{x2} - x1, dy = long{y2} - y1;
  const long major = xMajor ? dx : dy;
  const long minorSigned = xMajor ? dy : dx;
  const long minor = minorSigned < 0 ? -minorSigned : minorSigned;
  const int minorStep = minorSigned < 0 ? -1 : 1;
  const long majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  const long lo = xMajor ? clip.x1 : clip.y1, hi = xMajor ? clip.x2 : clip.y2;
  const long minorLo = xMajor ? clip.y1 : clip.x1, minorHi = xMajor ? clip.y2 : clip.x2;
  // Steps k in [0, major] with majorStart + k inside [lo, hi].
  long k0 = lo - majorStart, k1 = hi - majorStart;
  if (k0 < 0) k0 = 0;
  if (k1 > major) k1 = major;
  if (k0 > k1) return;
  const long twoMajor = 2 * (major == 0 ? 1 : major);
  const long num = k0 * 2 * minor + (major == 0 ? 0 : major);
  long off = num / twoMajor;
  long rem = num % twoMajor;
  for (long k = k0; k <= k1; ++k) {
    const long n = minorStart + minorStep * off;
    const long bit = reversed ? major - k : k;
    if (n >= minorLo && n <= minorHi && (pattern & (0x8000u >> (bit & 15)))) {
      const long m = majorStart + k;
      const int px = static_cast<int>(xMajor ? m : n), py = static_cast<int>(xMajor ? n : m);
      if (xorMode) surfaceXor(px, py, colour);
      else surfacePut(px, py, colour);
    }
    rem += 2 * minor;
    if (rem >= twoMajor) {
      rem -= twoMajor;
      ++off;
    }
  }
}

void SetViewPort(int left, int top, int right, int bottom, bool clip) {
  if (!gfx.active) return;
  if (left < 0 || top < 0 || right >= gfx.width || bottom >= gfx.height || left > right || top > bottom) {
    gfx.result = grError;
    return;
  }
  gfx.view = ViewPort{left, top, right, bottom, clip};
  gfx.cpX = gfx.cpY = 0;
}

void GetViewSettings(ViewPort& vp) { vp = gfx.view; }

void ClearViewPort() {
  if (!gfx.active) return;
  const ViewPort v = gfx.view;
  for (int y = v.top; y <= v.bottom; ++y) surfaceSpan(v.left, v.right, y, 0);
  videoMarkChanged();
  gfx.cpX = gfx.cpY = 0;
}

void ClearDevice() {
  if (!gfx.active) return;
  for (int y = 0; y < gfx.height; ++y) surfaceSpan(0, gfx.width - 1, y, 0);
  videoMarkChanged();
  gfx.cpX = gfx.cpY = 0;
}

void SetColor(int colour) { gfx.colour = colour & gfx.maxColour; }
int GetColor() { return gfx.colour; }
// The background is colour 0 on this library's screens (clears and empty fills use it);
// the number is only kept for whoever asks, the palette is the program's business.
void SetBkColor(int colour) { gfx.bkColour = colour & gfx.maxColour; }

void SetLineStyle(int style, uint16_t pattern, int thickness) {
  if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
    gfx.result = grError;
    return;
  }
  gfx.line = LineSettings{style, style == UserBitLn ? pattern : patternFor(LineSettings{style, 0, thickness}), thickness};
}
void GetLineSettings(LineSettings& ls) { ls = gfx.line; }

void SetFillStyle(int pattern, int colour) {
  if (pattern != EmptyFill && pattern != SolidFill) {
    gfx.result = grError;
    return;
  }
  gfx.fill = FillSettings{pattern, colour & gfx.maxColour};
}
void GetFillSettings(FillSettings& fs) { fs = gfx.fill; }

void SetWriteMode(int mode) { gfx.writeMode = mode == XorPut ? XorPut : CopyPut; }

void PutPixel(int x, int y, int colour) {
  if (!gfx.active) return;
  const ClipRect c = currentClip();
  const long sx = long{gfx.view.left} + x, sy = long{gfx.view.top} + y;
  if (sx < c.x1 || sx > c.x2 || sy < c.y1 || sy > c.y2) return;
  surfacePut(static_cast<int>(sx), static_cast<int>(sy), colour & gfx.maxColour);
  videoMarkChanged();
}

int GetPixel(int x, int y) {
  if (!gfx.active) return 0;
  const long sx = long{gfx.view.left} + x, sy = long{gfx.view.top} + y;
  if (sx < 0 || sx >= gfx.width || sy < 0 || sy >= gfx.height) return 0;
  return surfaceGet(static_cast<int>(sx), static_cast<int>(sy));
}

void Line(int x1, int y1, int x2, int y2) { styledLine(x1, y1, x2, y2); }

void LineTo(int x, int y) {
  styledLine(gfx.cpX, gfx.cpY, x, y);
  gfx.cpX = x;
  gfx.cpY = y;
}

void MoveTo(int x, int y) {
  gfx.cpX = x;
  gfx.cpY = y;
}
int GetX() { return gfx.cpX; }
int GetY() { return gfx.cpY; }

// Each outline pixel is drawn once, so an exclusive-or outline drawn twice leaves nothing.
void Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 > x2) { const int t = x1; x1 = x2; x2 = t; }
  if (y1 > y2) { const int t = y1; y1 = y2; y2 = t; }
  styledLine(x1, y1, x2, y1);
  if (y2 == y1) return;
  styledLine(x1, y2, x2, y2);
  if (y2 - y1 < 2) return;
  styledLine(x1, y1 + 1, x1, y2 - 1);
  if (x2 != x1) styledLine(x2, y1 + 1, x2, y2 - 1);
}

void Bar(int x1, int y1, int x2, int y2) {
  if (!gfx.active) return;
  if (x1 > x2) { const int t = x1; x1 = x2; x2 = t; }
  if (y1 > y2) { const int t = y1; y1 = y2; y2 = t; }
  const int colour = gfx.fill.pattern == EmptyFill ? 0 : gfx.fill.color;
  fillScreenRect(clampInt(long{gfx.view.left} + x1), clampInt(long{gfx.view.top} + y1),
                 clampInt(long{gfx.view.left} + x2), clampInt(long{gfx.view.top} + y2), colour);
}
