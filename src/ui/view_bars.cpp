// Clicks on the main view's scroll bars, shared by the main menu and the clip screens.
#include "ui/view_bars.h"

#include "image/view.h"
#include "ui/scroll_bar.h"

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
