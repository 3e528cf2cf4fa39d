// Dirty rows and nearest-pixel scaling for the window's frames.
#include "platform/host/window_frame.h"

#include <cstring>

RowSpan changedRows(const uint32_t* before, const uint32_t* after, int width, int height) {
  const size_t rowBytes = sizeof(uint32_t) * static_cast<size_t>(width);
  auto differs = [&](int y) {
    const size_t o = static_cast<size_t>(y) * static_cast<size_t>(width);
    return std::memcmp(before + o, after + o, rowBytes) != 0;
  };
  int first = 0;
  while (first < height && !differs(first)) ++first;
  if (first == height) return {};
  int end = height;
  while (end > first + 1 && !differs(end - 1)) --end;
  return {first, end};
}

// Each picture pixel shows the screen pixel under its centre: picture row p
// shows screen row floor((2p + 1) * S / 2P), as a GPU's nearest sampling does.
int screenRowOf(int pictureRow, int screenRows, int pictureRows) {
  return static_cast<int>((2 * static_cast<int64_t>(pictureRow) + 1) * screenRows / (2 * static_cast<int64_t>(pictureRows)));
}

// The first picture row showing screen row s is ceil((2sP - S) / 2S).
RowSpan pictureRowsOf(RowSpan screen, int screenRows, int pictureRows) {
  if (screen.first >= screen.end || screenRows <= 0 || pictureRows <= 0) return {};
  auto firstShowing = [&](int s) {
    const int64_t n = 2 * static_cast<int64_t>(s) * pictureRows - screenRows;
    const int64_t d = 2 * static_cast<int64_t>(screenRows);
    return n <= 0 ? 0 : static_cast<int>((n + d - 1) / d);
  };
  return {firstShowing(screen.first), firstShowing(screen.end)};
}

void scaleRow(const uint32_t* screenRow, int screenWidth, uint32_t* pictureRow, int pictureWidth) {
  // Column x shows the screen column under its centre, floor((2x + 1) * W / 2P),
  // stepped without a division per pixel: q is the quotient, r the remainder.
  const int d = 2 * pictureWidth;
  int q = 0, r = screenWidth;
  for (int x = 0; x < pictureWidth; ++x) {
    while (r >= d) {
      r -= d;
      ++q;
    }
    pictureRow[x] = screenRow[q];
    r += 2 * screenWidth;
  }
}
