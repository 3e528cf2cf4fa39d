// The video mode dialog: the eleven modes with their resolutions, unavailable
// ones greyed, chosen with keys or the mouse.
#include <string_view>

#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/text_table.h"
#include "screen/video_modes.h"
#include "shell/main_menu.h"
#include "shell/menu_keys.h"
#include "ui/buttons.h"
#include "ui/choice_list.h"
#include "ui/dialog_frame.h"
#include "ui/input.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/text_draw.h"

namespace {

// Lets the user pick a video mode: layOut places the list box and the two buttons, drawDialog
// paints them, and videoModeDialog loops over keys and clicks, moving one highlight among the rows
// choosable accepts. Rows are redrawn singly while the dialog is open, and each way out ends in a
// full redrawMain. The record lives for one call; layOut must run before any drawing, since the
// row positions come from its box, style and row height.
struct VideoDialog {
  ListBox box;
  RowStyle style;
  int rowHeight = 0;
  int modeIndex = -1;
};

// The current mode stays choosable even when the adapter's table lacks it
// (a mode forced by a switch), so the dialog can always be left with a choice.
bool choosable(const VideoDialog& v, int row) {
  // The range test has to come before the table is read, since a click below the last row can give
  // a row equal to VideoModeCount.
  return row >= 0 && row < VideoModeCount && (VideoModeTable[row].available != 0 || row == v.modeIndex);
}

int firstChoosable(const VideoDialog& v) {
  for (int i = 0; i < VideoModeCount; ++i)
    if (choosable(v, i)) return i;
  // With no row choosable the result is still a valid index.
  return 0;
}

int lastChoosable(const VideoDialog& v) {
  for (int i = VideoModeCount - 1; i >= 0; --i)
    if (choosable(v, i)) return i;
  return 0;
}

int rowY(const VideoDialog& v, int row) { return v.box.firstRowY + row * v.rowHeight; }

void drawModeRow(const VideoDialog& v, int row, bool lit) {
  std::string_view text = listView(VideoModeNames, row);
  if (lit) drawRowLit(v.style, v.box.textX, rowY(v, row), text);
  else drawRow(v.style, v.box.textX, rowY(v, row), text);
  // The checker goes over the finished text and spans the same lines as the bar, y to y +
  // rowHeight - 1, so neighbouring rows stay untouched.
  if (!choosable(v, row)) {
    int y = rowY(v, row);
    fillChecker(v.box.x1 + 2, y, v.box.x2 - 2, y + v.rowHeight - 1, 10);
  }
}

void layOut(VideoDialog& v) {
  int lh = lineHeight, g = lineGap, d = (frameInset + 1) / 4;
  int t = lh + g + 1;
  int e = maxX >> (15 - 3 * thumbInsetX);
  // Scales an indent with the screen width: maxX 639 gives 28 and maxX 319 gives 13, of which
  // textX uses half, 14 or 6.
  int f = 28 * maxX / 639;
  int k = (arrowHeight + 4) / 8 - (maxY < 250 ? 1 : 0);
  v.box.x1 = static_cast<int16_t>(DialogArea.x1 + e);
  v.box.x2 = static_cast<int16_t>(DialogArea.x2 - e);
  // drawDialogFrame moves down t lines per title, so its separator lies at 2 * t and the box
  // starts 5 + g / 2 below that. With lh 8 and g 2, t is 11: separator at 22, box at 28. Another
  // title line would need this changed too.
  v.box.y1 = static_cast<int16_t>(DialogArea.y1 + 2 * (t + 2) + g / 2 + 1);
  // Eleven rows of lh + 1 end above the buttons at DialogArea.y2 - lh - 2g - 4
  // because the text is drawn for it: an "A" of 8 pixels at the natural size.
  v.rowHeight = lh + 1;
  const int buttonsY = DialogArea.y2 - lh - 2 * g - 4;
  // With lh 8 the rows are 9 high and eleven of them fill y1 + 1 to y1 + 99, leaving k lines
  // before the bottom edge at y1 + 100 + k.
  v.box.y2 = static_cast<int16_t>(v.box.y1 + VideoModeCount * v.rowHeight + k + 1);
  v.box.textX = static_cast<int16_t>(v.box.x1 + f / 2);
  v.box.firstRowY = static_cast<int16_t>(v.box.y1 + 1);
  v.style.x1 = static_cast<int16_t>(v.box.x1 + d + 2);
  v.style.x2 = static_cast<int16_t>(v.box.x2 - d - 2);
  v.style.barTop = 0;
  v.style.barHeight = static_cast<int16_t>(v.rowHeight - 1);
  v.style.textDx = 0;
  v.style.textDy = 0;
  v.style.normalFill = 10;
  v.style.normalText = 20;
  v.style.normalHotkey = 21;
  v.style.litFill = 22;
  v.style.litText = 23;
  v.style.litHotkey = 24;
  moveButton(ButtonOk, DialogArea.x1 + e + 20, buttonsY);
  moveButton(ButtonCancel, DialogArea.x2 - buttonWidth - e - 20, buttonsY);
}

void drawDialog(const VideoDialog& v) {
  static constexpr std::string_view Titles[] = {"Select the video mode to", "change to."};
  hidePointer();
  drawDialogFrame(Titles, 2);
  drawSunkenPanel(v.box.x1, v.box.y1, v.box.x2, v.box.y2, 10);
  drawButton(ButtonOk);
  drawButton(ButtonCancel);
  // drawRow and drawRowLit draw their text through this shared variable, so it has to be set
  // before the first drawModeRow.
  RowTextDrawer = drawTabbedText;
  for (int row = 0; row < VideoModeCount; ++row) drawModeRow(v, row, false);
  showMessageLine(listView(VideoDialogHint, 0));
}

bool onButton(int index) {
  const Button& b = DialogButtons[index];
  return mouseIn(b.x1, b.y1, b.x2, b.y2);
}

}  // namespace

uint16_t videoModeDialog(int& modeIndex) {
  VideoDialog v;
  v.modeIndex = modeIndex;
  layOut(v);
  drawDialog(v);
  int selected = modeIndex < 0 ? 0 : modeIndex;
  if (!choosable(v, selected)) selected = firstChoosable(v);
  uint16_t result = 0;
  for (;;) {
    drawModeRow(v, selected, true);
    waitEvent(true, false);
    uint16_t key = inputState.key;
    if (inputState.buttons & ButtonLeft) {
      key = 0;
      if (mouseIn(v.box.x1, v.box.y1, v.box.x2, v.box.y2)) {
        // Counted from the first row as drawn, so the row under the pointer is the one hit.
        int row = (inputState.mouseY - v.box.firstRowY) / v.rowHeight;
        // A click on the lit row confirms it, while a click on another choosable row only moves
        // the highlight.
        if (row == selected) {
          key = keyEnter;
        } else if (choosable(v, row)) {
          drawModeRow(v, selected, false);
          selected = row;
        }
      } else if (onButton(ButtonOk)) {
        key = keyContinueO;
      } else if (onButton(ButtonCancel)) {
        key = keyCancelC;
      } else if (!mouseIn(DialogArea)) {
        result = mainButtonKey();
        waitRelease();
        break;
      }
      waitRelease();
    } else if (key != keyEsc && isMainButtonKey(key)) {
      result = key;
      break;
    }
    if (key == 0) continue;
    drawModeRow(v, selected, false);
    uint16_t upper = upperCharKey(key);
    if (key == keyUp) {
      // The search does not wrap; if no choosable row lies above, the selection stays where it is.
      for (int r = selected - 1; r >= 0; --r)
        if (choosable(v, r)) { selected = r; break; }
    } else if (key == keyDown) {
      for (int r = selected + 1; r < VideoModeCount; ++r)
        if (choosable(v, r)) { selected = r; break; }
    } else if (key == keyHome) {
      selected = firstChoosable(v);
    } else if (key == keyEnd) {
      selected = lastChoosable(v);
    } else if (key == keyEsc) {
      result = keyEsc;
      break;
    } else if (upper == keyCancelC) {
      result = keyCancelC;
      break;
    } else if (upper == keyContinueO || key == keyEnter) {
      // Written only on confirmation, so every other way out leaves the caller's mode index as it
      // was.
      modeIndex = selected;
      result = 0;
      break;
    }
  }
  redrawMain(true);
  return result;
}
