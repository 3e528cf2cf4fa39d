// Screen rectangles and points in pixels, corners included.
#pragma once
#include <cstdint>

struct Rect {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Point {
  int16_t x = 0, y = 0;
};

inline bool rectContains(const Rect& r, int x, int y) {
  return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2;
}
