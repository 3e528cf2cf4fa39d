// Auto clip: the picture's remembered clips shown one at a time as a blinking
// outline; Tab steps to the next and scrolls to it, the arrows, keypad and scroll
// bars move the view, Enter saves the clip shown again. The clip table is only read.
#include "clip/clip.h"
#include "clip/clip_save.h"
#include "image/view.h"
#include "pcx/clip_file.h"
#include "platform/graphics/graphics.h"
#include "screen/text_table.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/view_keys.h"

namespace {

struct AutoClip {
  int number = 1;          // the clip shown, 1-based
  ClipRecord shown;
  Blink blink;
  uint16_t lastButtons = 0;
  LineSettings savedLine;
};

struct ScrollKey {
  uint16_t key;
  int cols, rows;   // in steps: scrollStepX, 4 rows, or half the window
};

// Moves of the scroll position for a key; false for any other key.
bool scrollKeyMove(uint16_t key, int& dCol, int& dRow) {
  const int s = scrollStepX, w = viewWindow.width, h = viewWindow.rows;
  const ScrollKey keys[] = {
      {keyUp, 0, -4},      {keyDown, 0, 4},     {keyLeft, -s, 0},    {keyRight, s, 0},
      {0x4838, 0, -h / 2}, {0x5032, 0, h / 2}, {0x4B34, -w / 2, 0}, {0x4D36, w / 2, 0},
  };
  for (const ScrollKey& k : keys)
    if (k.key == key) {
      dCol = k.cols;
      dRow = k.rows;
      return true;
    }
  return false;
}

void redraw(AutoClip& a) {
  const PictureRect r = rectOf(a.shown);
  redrawClipView(&r, a.blink.pattern);
  a.blink.shown = true;
}

void showClip(AutoClip& a, int number) {
  a.number = number;
  a.shown = clipTable.records[number - 1];
}

// Tab: the next clip, with the view moved to its top-left corner as far as the
// scroll bounds allow.
void nextClip(AutoClip& a) {
  showClip(a, a.number >= clipTable.count ? 1 : a.number + 1);
  int x = a.shown.x1 < 0 ? 0 : a.shown.x1, y = a.shown.y1 < 0 ? 0 : a.shown.y1;
  if (x > viewScroll.boundX) x = viewScroll.boundX;
  if (y > viewScroll.boundY) y = viewScroll.boundY;
  viewScroll.col = viewScroll.canScrollX ? (x + scrollStepX - 1) & alignMask : 0;
  viewScroll.row = viewScroll.canScrollY ? y : 0;
  clampScroll();
  redraw(a);
}

uint16_t waitForEvent(AutoClip& a) {
  const Rect bounds = outlineBounds(rectOf(a.shown));
  showPointer();
  uint16_t key = 0;
  for (;;) {
    key = readKeyNoWait();
    readMouse(inputState.buttons, inputState.mouseX, inputState.mouseY);
    if (key != 0 || inputState.buttons != a.lastButtons) break;
    // The pointer stays out of the way of the outline being drawn under it.
    const bool near = inputState.pointerShown && mouseNear(bounds);
    if (near) hidePointer();
    blinkStep(a.blink, rectOf(a.shown));
    if (near) showPointer();
  }
  a.lastButtons = inputState.buttons;
  inputState.key = key;
  hidePointer();
  return key;
}

void setUp(AutoClip& a) {
  GetLineSettings(a.savedLine);
  computeScrollState();
  drawOnScreen();
  showMessageLine(listView(AutoClipHint, 0));
  showClip(a, 1);
  drawClipScreen();
  drawOverView();
  startBlink(a.blink, a.blink.dashes);
  uint16_t buttons = 0;
  int16_t x = 0, y = 0;
  readMouse(buttons, x, y);
  a.lastButtons = buttons;
}

// Enter: the clip shown saved again under a name from the dialog; the table keeps
// the clip as it was. False when the user wants no further clip.
bool saveShown(AutoClip& a, MainRedraw redrawMain) {
  drawOnScreen();
  SetLineStyle(a.savedLine.lineStyle, a.savedLine.upattern, a.savedLine.thickness);
  ClipRecord copy = a.shown;
  saveClipAs(copy);
  if (!askClipAnother(redrawMain)) return false;
  showMessageLine(listView(AutoClipHint, 0));
  startBlink(a.blink, a.blink.dashes);
  redraw(a);
  return true;
}

}  // namespace

int autoClip(MainRedraw redrawMain) {
  if (!pictureLoaded() || clipTable.count == 0) return 0;
  AutoClip a;
  setUp(a);
  for (;;) {
    uint16_t key = waitForEvent(a);
    unblink(a.blink, rectOf(a.shown));
    if (inputState.buttons & ButtonLeft) {
      const int oldCol = viewScroll.col, oldRow = viewScroll.row;
      key = mainButtonKey();
      drawOnScreen();
      useLinePattern(SolidPattern);
      key = clickViewBars(key);
      drawOverView();
      if (viewScroll.col != oldCol || viewScroll.row != oldRow) redraw(a);
    } else if (isMainButtonKey(key)) {
      break;
    }
    waitReleaseBriefly();
    int dCol = 0, dRow = 0;
    if (scrollKeyMove(key, dCol, dRow)) {
      if (viewScroll.canScrollX) viewScroll.col += dCol;
      if (viewScroll.canScrollY) viewScroll.row += dRow;
      clampScroll();
      redraw(a);
    } else if (key == keyTab) {
      nextClip(a);
    } else if (key == keyEnter) {
      if (!saveShown(a, redrawMain)) break;
    } else if (key == keyEsc) {
      break;
    }
  }
  drawOnScreen();
  SetLineStyle(a.savedLine.lineStyle, a.savedLine.upattern, a.savedLine.thickness);
  hidePointer();
  return 0;
}
