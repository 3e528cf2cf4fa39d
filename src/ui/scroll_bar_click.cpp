// Clicks on the scroll bars: arrows and tracks become scroll keys, the thumb is dragged to a new position.
#include "platform/graphics/graphics.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/scroll_bar.h"
#include "ui/scroll_bar_parts.h"

namespace {

// Reads the mouse into inputState; false once the left button is up (or there is no mouse).
bool leftHeld() {
  if (!inputState.mousePresent) return false;
  // The position is refreshed even by the reading that finds the button up, so after a drag loop
  // inputState holds the place of release.
  readMouse(inputState.buttons, inputState.mouseX, inputState.mouseY);
  return (inputState.buttons & ButtonLeft) != 0;
}

}  // namespace

// For example, offset 36 with max 10 and travel 80 gives (360 + 40) / 80 = 5. The first test also
// keeps a zero travel from being divided by.
int thumbPosition(int offset, int max, int travel) {
  if (max <= 0 || travel <= 0) return 0;
  int pos = divRounded(static_cast<int32_t>(offset) * max, travel);
  if (pos > max) pos = max;
  if (pos < 0) pos = 0;
  return pos;
}

int clickVScrollBar(int& pos, int max) {
  VScrollBar& v = vScrollBar;
  int result = inputState.key;
  if (mouseIn(v.upBox)) result = keyUp;
  // Here -1 stands for a hit on the track, which still has to be split into paging and dragging.
  if (mouseIn(v.track)) result = -1;
  if (mouseIn(v.downBox)) result = keyDown;
  if (result != -1) return result;

  const int y = inputState.mouseY;
  // Without a thumb thumbY is -1, so a press on the track at any row from 0 down counts as below
  // it and gives keyPgDn.
  if (v.thumbY == -1 || y < v.thumbY || y > v.thumbY + v.thumbH) {
    waitRelease();
    return y < v.thumbY ? keyPgUp : keyPgDn;
  }

  const int top = v.track.y1 + thumbInsetY;
  const int bottom = v.track.y2 - thumbInsetY;
  // lowest - top equals v.travel, so a thumb dragged to the end gives exactly max.
  const int lowest = v.track.y2 - v.thumbH - thumbInsetY;
  const int startY = y;
  int lastY = y;
  showPointer();
  while (leftHeld()) {
    const int my = inputState.mouseY;
    // lastY is left alone outside the track, so the whole distance is applied once the mouse is
    // back inside.
    if (my == lastY || my < top || my > bottom) continue;
    hidePointer();
    // The old background must go back before thumbY changes, because restoreVThumb finds its place
    // from thumbY. The pointer is hidden meanwhile so that it does not get into the saved image.
    restoreVThumb();
    int thumb = v.thumbY + (my - lastY);
    if (thumb < top) thumb = top;
    if (thumb > lowest) thumb = lowest;
    v.thumbY = static_cast<int16_t>(thumb);
    lastY = my;
    drawVThumb();
    showPointer();
  }
  // A click without movement must not go through the rounding: with max 1000 and travel 80,
  // position 510 has offset 41, which would come back as 513.
  if (inputState.mouseY != startY)
    pos = thumbPosition(v.thumbY - top, max, v.travel);
  hidePointer();
  return -1;
}

int clickHScrollBar(int& pos, int max) {
  HScrollBar& h = hScrollBar;
  int result = inputState.key;
  if (mouseIn(h.leftBox)) result = keyLeft;
  if (mouseIn(h.track)) result = -1;
  if (mouseIn(h.rightBox)) result = keyRight;
  if (result != -1) return result;

  const int x = inputState.mouseX;
  if (h.thumbX == -1 || x < h.thumbX || x > h.thumbX + h.thumbW) {
    waitRelease();
    return x < h.thumbX ? keyCtrlLeft : keyCtrlRight;
  }

  // Both ends lie one pixel further in than in the vertical bar, matching setHThumb; rightmost -
  // left is again the travel.
  const int left = h.track.x1 + thumbInsetX + 1;
  const int right = h.track.x2 - thumbInsetX - 1;
  const int rightmost = h.track.x2 - h.thumbW - thumbInsetX - 1;
  const int startX = x;
  int lastX = x;
  showPointer();
  while (leftHeld()) {
    const int mx = inputState.mouseX;
    if (mx == lastX || mx < left || mx > right) continue;
    hidePointer();
    restoreHThumb();
    int thumb = h.thumbX + (mx - lastX);
    if (thumb < left) thumb = left;
    if (thumb > rightmost) thumb = rightmost;
    h.thumbX = static_cast<int16_t>(thumb);
    lastX = mx;
    drawHThumb();
    showPointer();
  }
  if (inputState.mouseX != startX)
    pos = thumbPosition(h.thumbX - left, max, h.travel);
  hidePointer();
  return -1;
}
