// The full-screen view: the picture on the whole screen with its own palette,
// panned by keys and mouse.
#include <algorithm>

#include "image/image_ops.h"
#include "image/picture.h"
#include "image/view.h"
#include "platform/graphics/graphics.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/view_keys.h"

namespace {

// Pans the loaded picture from a polling loop that turns keys or the mouse position into a column
// and row offset and blits again when a pass flags a change. The view borrows the screen: pointer,
// palette and view setup are switched on entry and switched back after the loop, so a new exit has
// to pass through that closing part.
constexpr const char* FullViewHint = "Press F10 or the right mouse button to return to the menu.";

// Leaves dx and dy untouched for any other key, so the caller zeroes them first.
int panStep(uint16_t key, int& dx, int& dy) {
  switch (key) {
    case keyLeft: dx = -8; return 1;
    case keyRight: dx = 8; return 1;
    case keyCtrlLeft: dx = -16; return 1;
    case keyCtrlRight: dx = 16; return 1;
    case keyUp: dy = -4; return 1;
    case keyDown: dy = 4; return 1;
    case keyPgUp: dy = -16; return 1;
    case keyPgDn: dy = 16; return 1;
    default: return 0;
  }
}

}  // namespace

void fullScreenView() {
  if (!pictureLoaded()) return;
  hidePointer();
  setupFullView();
  ClearDevice();
  enterPicturePalette();
  SetColor(hintColour());
  int hintY = maxY - lineHeight - lineGap;
  OutTextXY((maxX - TextWidth(FullViewHint)) / 2, hintY, FullViewHint);

  // A picture smaller than the window gives 0, not a negative limit, which std::clamp below could
  // not take: 320 columns in a 640 window give -320, raised to 0.
  int largestCol = std::max(0, pictureLastColumn() + 1 - viewWindow.width);
  int largestRow = std::max(0, pictureLastRow() + 1 - viewWindow.rows);
  int col = 0, row = 0;
  int speed = 1;
  uint16_t buttons = 0;
  int16_t mouseX = 0, mouseY = 0;
  // Seeds the comparison position, so a pointer at rest does not count as a move and the view
  // starts at the top-left corner.
  readMouse(buttons, mouseX, mouseY);
  bool changed = true;
  for (;;) {
    if (changed) imageOps.blitRows(1, col, row, imageBuffer);
    changed = false;
    uint16_t key = readKeyNoWait();
    int16_t x = mouseX, y = mouseY;
    readMouse(buttons, x, y);
    int dx = 0, dy = 0;
    if (key != 0) {
      panStep(key, dx, dy);
    } else if (buttons & ButtonLeft) {
      // The doubling lasts until the view ends: after one left press without a key, Right pans 16
      // columns, not 8.
      speed = 2;
    }
    if (dx != 0 || dy != 0) {
      int newCol = std::clamp(col + dx * speed, 0, largestCol);
      int newRow = std::clamp(row + dy * speed, 0, largestRow);
      changed = newCol != col || newRow != row;
      col = newCol;
      row = newRow;
    }
    if (x != mouseX || y != mouseY) {
      mouseX = x;
      mouseY = y;
      // The pointer position maps to the whole panning range and replaces a key step of the same
      // pass. With largestCol 400 and maxX 639, x 320 gives column 200.
      col = static_cast<int>(static_cast<int32_t>(mouseX) * largestCol / std::max(1, maxX));
      row = static_cast<int>(static_cast<int32_t>(mouseY) * largestRow / std::max(1, maxY));
      changed = true;
    }
    if (key == keyF10 || buttons == ButtonRight) break;
  }
  // The right button that ended the view must not reach the main loop as a click.
  if (buttons != 0) waitRelease();
  hidePointer();
  leavePicturePalette();
  ClearDevice();
  setupMainView();
}
