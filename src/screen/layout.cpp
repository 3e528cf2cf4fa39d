// Rectangles and sizes of the main screen, computed per resolution from the screen size and text metrics.
#include "screen/layout.h"

#include "screen/video_modes.h"

// Derives the main screen's geometry from the screen size, text metrics and frame sizes, which
// must be set before computeLayout runs. Each rectangle builds on earlier ones, so the order of
// the assignments matters: the message line fixes the panel's bottom, that bounds the work area,
// and the view and its scroll bars follow from there.
int buttonHeight = 0;
int itemHeight = 0;
int mainLabelWidth = 0;
int panelWidth = 0;
int panelBottom = 0;
int buttonWidth = 0;
int portButtonWidth = 0;
int helpTextWidth = 0;

Rect MessageLineArea;
Rect WorkArea;
Rect TitleBar;
Rect ViewArea;
Rect DialogArea;
Rect HelpTextArea;
Point titleTextPos;
Rect VScrollBarArea;
Rect HScrollBarArea;
int16_t tabStops[TabStopCount + 1] = {};

namespace {

Rect rect(int x1, int y1, int x2, int y2) {
  return Rect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
              static_cast<int16_t>(y2)};
}

}  // namespace

void computeLayout() {
  const int W = maxX, H = maxY, lh = lineHeight, g = lineGap;
  const int aw = arrowWidth, ah = arrowHeight, fi = frameInset, tx = thumbInsetX;
  const int m = alignMask;

  buttonHeight = lh + g + 2;
  itemHeight = lh + 3;
  mainLabelWidth = maxLabelWidth(MainButtonLabels);
  // Rounded down to even, so halving it below is exact: 76 + 31 = 107 becomes 106.
  panelWidth = (mainLabelWidth + W / 20) & ~1;

  MessageLineArea = rect(panelWidth / 2, H - g - 2 - buttonHeight, W - 6, H - g - 2);
  panelBottom = MessageLineArea.y1 - g - 2;
  WorkArea = rect(panelWidth + 5, 0, W - fi / 2, panelBottom - g - 2);
  TitleBar = rect(WorkArea.x1 + 4, 2, WorkArea.x2 - fi, 2 + lh + g + 1);
  // With a mask of ~7, a left edge of 113 becomes 120, and the right edge falls one dot before a
  // multiple of 8.
  ViewArea = rect((WorkArea.x1 + 7) & m, TitleBar.y2 + 3 + H / 200,
                  ((WorkArea.x2 - aw - fi + tx) & m) - 1, WorkArea.y2 - ah - 4);

  VScrollBarArea = rect(ViewArea.x2 + fi / 2, ViewArea.y1, ViewArea.x2 + fi / 2 + aw, ViewArea.y2);
  HScrollBarArea = rect(ViewArea.x1, ViewArea.y2 + 2, ViewArea.x2, ViewArea.y2 + 2 + ah);

  DialogArea = rect(ViewArea.x1, ViewArea.y1, VScrollBarArea.x2, WorkArea.y2 - 2);
  HelpTextArea = rect(ViewArea.x1, ViewArea.y1 + lh * 3 / 2, ViewArea.x2, ViewArea.y2);
  titleTextPos = Point{static_cast<int16_t>(TitleBar.x1 + 5), 2};
  helpTextWidth = HelpTextArea.x2 - HelpTextArea.x1;

  tabStops[0] = 0;
  // Multiplying before dividing keeps rounding errors from adding up: for 1366 dots, stop 3 is
  // 409, not 3 * 136 = 408.
  for (int i = 1; i <= TabStopCount; ++i) tabStops[i] = static_cast<int16_t>((W + 1) * i / 10);
}
