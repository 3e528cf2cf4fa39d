// Scanline region fill, used to close the gaps that the stepped corners of the main screen leave.
#include "screen/layout.h"

#include "platform/graphics/graphics.h"
#include "screen/video_modes.h"

namespace {

constexpr int FillStackMax = 400;

int pixelAt(int x, int y) {
  if (x < 0 || y < 0 || x > maxX || y > maxY) return -1;
  return GetPixel(x, y);
}

struct FillStack {
  Point points[FillStackMax];
  int size = 0;
  void push(int x, int y) {
    // A full stack ends the fill (the loop below stops at 400), so dropping is safe.
    if (size < FillStackMax) points[size++] = Point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  }
};

}  // namespace

void fillRegion(int x, int y, int colour) {
  const int oldColour = GetColor();
  LineSettings oldLine;
  GetLineSettings(oldLine);

  const int seed = pixelAt(x, y);
  if (seed != colour && seed != -1) {
    SetColor(colour);
    SetLineStyle(SolidLn, 0xFFFF, NormWidth);
    static FillStack stack;
    stack.size = 0;
    stack.push(x, y);
    while (stack.size > 0 && stack.size < FillStackMax) {
      const Point p = stack.points[--stack.size];
      const int py = p.y;
      if (pixelAt(p.x, py) != seed) continue;
      int xr = p.x;
      while (pixelAt(xr + 1, py) == seed) ++xr;
      int above = pixelAt(xr, py - 1), below = pixelAt(xr, py + 1);
      if (above == seed) stack.push(xr, py - 1);
      if (below == seed) stack.push(xr, py + 1);
      int xl = xr;
      while (pixelAt(xl - 1, py) == seed) {
        --xl;
        const int a = pixelAt(xl, py - 1), b = pixelAt(xl, py + 1);
        if (a == seed && a != above) stack.push(xl, py - 1);
        if (b == seed && b != below) stack.push(xl, py + 1);
        above = a;
        below = b;
      }
      Line(xl, py, xr, py);
    }
  }

  SetColor(oldColour);
  SetLineStyle(oldLine.lineStyle, oldLine.upattern, oldLine.thickness);
}
