// The picture view in the main screen: blit window, scroll position and limits.
#include "image/view.h"

#include <algorithm>

#include "image/image_ops.h"
#include "pcx/palette.h"
#include "pcx/pcx_header.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/scroll_bar.h"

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
    viewScroll.boundX = width - viewWindow.width - 2;
    viewScroll.boundY = height - viewWindow.rows - 2;
  } else {
    viewScroll = ScrollState{};
  }
  if (currentDriver == Vga256Driver) setDacBlock(dacTable, 256);
}

void clampScroll() {
  if (viewScroll.canScrollX) viewScroll.col = std::clamp(viewScroll.col, 0, viewScroll.boundX + 2);
  if (viewScroll.canScrollY) viewScroll.row = std::clamp(viewScroll.row, 0, viewScroll.boundY + 2);
}

bool applyScrollKey(uint16_t key) {
  int dx = 0, dy = 0;
  switch (key) {
    case keyLeft: dx = -scrollStepX; break;
    case keyRight: dx = scrollStepX; break;
    case keyUp: dy = -4; break;
    case keyDown: dy = 4; break;
    case keyHome:
    case keyCtrlLeft: dx = -(viewWindow.width / 2); break;
    case keyEnd:
    case keyCtrlRight: dx = viewWindow.width / 2; break;
    case keyPgUp:
    case keyCtrlPgUp: dy = -(viewWindow.rows / 2); break;
    case keyPgDn:
    case keyCtrlPgDn: dy = viewWindow.rows / 2; break;
    default: return false;
  }
  if (viewScroll.canScrollX) viewScroll.col += dx;
  if (viewScroll.canScrollY) viewScroll.row += dy;
  clampScroll();
  return true;
}

void redrawView() {
  if (pictureLoaded()) imageOps.blitRows(1, viewScroll.col, viewScroll.row, imageBuffer);
}

void placeViewThumbs() {
  setVThumb(viewScroll.row, viewScroll.boundY);
  setHThumb(viewScroll.col, viewScroll.boundX);
}
