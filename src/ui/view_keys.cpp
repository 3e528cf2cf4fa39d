// The picture view's scroll keys, scroll bar thumbs and scroll bar clicks in the main screen.
#include "ui/view_keys.h"

#include "image/view.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/scroll_bar.h"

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

// Without a picture the thumbs stand at their start, whatever an earlier picture left.
void placeViewThumbs() {
  const ScrollState s = pictureLoaded() ? viewScroll : ScrollState{};
  setVThumb(s.row, s.boundY);
  setHThumb(s.col, s.boundX);
}

// A drag on a bar whose direction cannot scroll must not move the picture.
uint16_t clickViewBars(uint16_t key) {
  int row = viewScroll.row;
  int answer = clickVScrollBar(row, viewScroll.boundY);
  if (viewScroll.canScrollY) viewScroll.row = row;
  if (answer > 0) key = static_cast<uint16_t>(answer);
  int col = viewScroll.col;
  answer = clickHScrollBar(col, viewScroll.boundX);
  if (viewScroll.canScrollX) viewScroll.col = col;
  if (answer > 0) key = static_cast<uint16_t>(answer);
  return key;
}
