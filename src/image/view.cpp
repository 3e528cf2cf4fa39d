// The picture view in the main screen: blit window, scroll position and limits.
#include "image/view.h"

#include <algorithm>

#include "image/image_ops.h"
#include "image/palette.h"
#include "image/picture.h"
#include "screen/layout.h"
#include "screen/video_modes.h"

// Fits the loaded picture into blit window 1 and limits scrolling to it. setupMainView or
// setupFullView sets the window and returns the scroll position to 0, computeScrollState then
// derives the limits from that window, clampScroll applies them, and redrawView copies the picture
// from the resulting position.
ViewWindow viewWindow;
ScrollState viewScroll;

bool pictureLoaded() { return imageBuffer != nullptr; }
int pictureLastColumn() { return currentHeader.Xmax; }
int pictureLastRow() { return imageBuffer != nullptr ? imageLastRow(imageBuffer) : 0; }

int panAlignment() {
  if (currentModeIndex == ModeCgaMed) return 3;
  if (currentDriver == Vga256Driver) return 0;
  return 7;
}

namespace {

void setWindow(int x, int y, int width, int rows) {
  viewWindow = ViewWindow{x, y, width, rows};
  imageOps.setWindow(1, x, y, width, rows);
  viewScroll.col = 0;
  viewScroll.row = 0;
}

}  // namespace

void setupMainView() {
  if (!pictureLoaded()) return;
  int lastCol = pictureLastColumn(), lastRow = pictureLastRow();
  int a = ViewArea.x2 - ViewArea.x1;
  int d = ViewArea.y2 - ViewArea.y1;
  // Adding panAlignment before the mask rounds up: with 7, last column 99 and room to spare, 107
  // cut to a multiple of 8 gives 104, where 100 would give 96 and lose four columns.
  int width = (std::min(panAlignment() + lastCol, a) + 1) & alignMask;
  int rows = std::min(lastRow, d) + 1;
  int x = ViewArea.x1;
  if (a > lastCol) x += (a - lastCol) / 2;
  x &= alignMask;
  int y = ViewArea.y1;
  if (d > lastRow) y += (d - lastRow) / 2;
  setWindow(x, y, width, rows);
}

void setupFullView() {
  if (!pictureLoaded()) return;
  int lastCol = pictureLastColumn(), lastRow = pictureLastRow();
  // A row count that leaves the bottom text line free, not a last-row offset as in setupMainView,
  // so rows takes d without adding 1.
  int d = maxY - lineHeight - lineGap;
  int width = (std::min(panAlignment() + lastCol, maxX) + 1) & alignMask;
  int rows = std::min(lastRow + 1, d);
  int x = 0;
  if (maxX > lastCol) x += (maxX - lastCol) / 2;
  x &= alignMask;
  int y = 0;
  if (d > lastRow) y += (d - lastRow) / 2;
  setWindow(x, y, width, rows);
}

void computeScrollState() {
  if (pictureLoaded()) {
    int width = pictureLastColumn() + 1, height = pictureLastRow() + 1;
    viewScroll.canScrollX = width > viewWindow.width;
    viewScroll.canScrollY = height > viewWindow.rows;
    // A 400-column picture in a 320-pixel window gives 78; the largest position, 78 + 2 = 80,
    // shows columns 80 to 399.
    viewScroll.boundX = width - viewWindow.width - 2;
    viewScroll.boundY = height - viewWindow.rows - 2;
  } else {
    viewScroll = ScrollState{};
  }
  if (currentDriver == Vga256Driver) setDacBlock(dacTable, 256);
}

void clampScroll() {
  // canScrollX means at least one hidden column, so the upper limit is 1 or more and std::clamp
  // gets a valid range.
  if (viewScroll.canScrollX) viewScroll.col = std::clamp(viewScroll.col, 0, viewScroll.boundX + 2);
  if (viewScroll.canScrollY) viewScroll.row = std::clamp(viewScroll.row, 0, viewScroll.boundY + 2);
}

void redrawView() {
  if (pictureLoaded()) imageOps.blitRows(1, viewScroll.col, viewScroll.row, imageBuffer);
}
