// Redrawing the main screen's work area, controls and picture view.
#include <string_view>

#include "image/picture.h"
#include "image/view.h"
#include "screen/layout.h"
#include "shell/main_menu.h"
#include "ui/buttons.h"
#include "ui/screen.h"
#include "ui/scroll_bar.h"

namespace {

// The view points into currentFileName without copying it; with no picture loaded it is empty,
// whatever name is still held.
std::string_view pictureName() {
  return pictureLoaded() ? std::string_view(currentFileName) : std::string_view();
}

}  // namespace

void redrawMain(bool full) {
  if (full) {
    drawWorkArea();
    drawTitleBar(pictureName());
  }
  drawVScrollBar();
  drawHScrollBar();
  redrawView();
}

void drawMainControls() {
  drawWorkArea();
  for (int i = 1; i <= MainButtonCount; ++i) drawMainButton(MainButtons[i]);
  drawTitleBar(pictureName());
  // The work area was just painted over, so the old thumb positions and saved state are dropped
  // before the bars are drawn again.
  vScrollBar.thumbY = -1;
  vScrollBar.savedValid = false;
  hScrollBar.thumbX = -1;
  hScrollBar.savedValid = false;
  drawVScrollBar();
  drawHScrollBar();
}
