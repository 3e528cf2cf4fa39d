// The page setup dialog: two sheets of paper side by side, portrait and
// landscape, the chosen one framed, picked with the arrows, their letters or
// a click.
#include <algorithm>
#include <string_view>

#include "platform/graphics/graphics.h"
#include "print/print_dialogs.h"
#include "print/print_poll.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/dialog_frame.h"
#include "ui/input.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/text_draw.h"
#include "screen/text_table.h"

namespace {

// A letter-size sheet is 17 units wide and 22 tall.
constexpr int SheetShort = 17, SheetLong = 22;
constexpr char SheetMark[] = "\x15";

struct Sheet {
  Rect face;    // the sheet picture
  Rect hit;     // what a click may land on: the sheet, its frame and its label
  int labelY = 0;
  int label = ButtonPortrait;
};

struct PageSetup {
  Sheet sheets[2];   // by orientation: 0 portrait, 1 landscape
  int shown = 0;
};

// Pixels across for a length measured in pixels down: pixels are not square
// in most modes, and a sheet should look like paper in each.
int across(int down) {
  if (aspectX <= 0) return down;
  return std::max(1, (down * aspectY + aspectX / 2) / aspectX);
}

void layOut(PageSetup& p, int separatorY) {
  const Rect& a = DialogArea;
  const int buttonsY = a.y2 - lineHeight - 2 * lineGap - 4;
  const int top = separatorY + lineHeight / 2 + 6;
  const int labelRoom = lineHeight + lineGap + 8;
  // A unit is a third of a line of text, less when the sheets would not fit
  // above their labels and the buttons.
  int unit = std::max(1, lineHeight / 3);
  while (unit > 1 && (top + SheetLong * unit + labelRoom > buttonsY ||
                      across(SheetLong * unit) + across(SheetShort * unit) + 40 > a.x2 - a.x1))
    --unit;
  const int bottom = top + SheetLong * unit;
  const int half = (a.x2 - a.x1) / 2;
  const int widths[2] = {across(SheetShort * unit), across(SheetLong * unit)};
  const int heights[2] = {SheetLong * unit, SheetShort * unit};
  for (int o = 0; o < 2; ++o) {
    Sheet& s = p.sheets[o];
    const int cx = a.x1 + half / 2 + o * half;
    s.face = Rect{int16_t(cx - widths[o] / 2), int16_t(bottom - heights[o]), int16_t(cx - widths[o] / 2 + widths[o]),
                  int16_t(bottom)};
    s.labelY = bottom + 8;
    s.label = o == 0 ? ButtonPortrait : ButtonLandscape;
    const int labelHalf = labelWidth(listView(ButtonLabels, s.label)) / 2 + 2;
    s.hit = Rect{int16_t(std::min(s.face.x1 - 5, cx - labelHalf)), int16_t(s.face.y1 - 5),
                 int16_t(std::max(s.face.x2 + 5, cx + labelHalf)), int16_t(s.labelY + lineHeight + 1)};
  }
  const int e = maxX >> (15 - 3 * thumbInsetX);
  moveButton(ButtonOk, a.x1 + e + 20, buttonsY);
  moveButton(ButtonCancel, a.x2 - buttonWidth - e - 20, buttonsY);
}

// Two outlines just outside the sheet's shadow: role 22 frames it, role 10
// (the panel face) takes the frame away.
void frameSheet(const Sheet& s, bool framed) {
  const int role = framed ? 22 : 10;
  drawOutline(s.face.x1 - 4, s.face.y1 - 4, s.face.x2 + 5, s.face.y2 + 5, role);
  drawOutline(s.face.x1 - 5, s.face.y1 - 5, s.face.x2 + 6, s.face.y2 + 6, role);
}

void drawSheet(const Sheet& s) {
  drawShadowPanel(s.face.x1, s.face.y1, s.face.x2, s.face.y2);
  SetColor(roleColour(20));
  const int w = TextWidth(SheetMark), h = TextHeight(SheetMark);
  OutTextXY((s.face.x1 + s.face.x2 - w) / 2, (s.face.y1 + s.face.y2 - h) / 2, SheetMark);
  setTextColours(20, 21);
  const std::string_view label = listView(ButtonLabels, s.label);
  const int cx = (s.face.x1 + s.face.x2) / 2;
  drawHotkeyText(cx - labelWidth(label) / 2, s.labelY, label);
}

void drawDialog(PageSetup& p) {
  static constexpr std::string_view Titles[] = {"Select orientation for the printout"};
  hidePointer();
  layOut(p, drawDialogFrame(Titles, 1));
  for (const Sheet& s : p.sheets) drawSheet(s);
  drawButton(ButtonOk);
  drawButton(ButtonCancel);
  frameSheet(p.sheets[p.shown], true);
  showMessageLine(listView(OrientationHint, 0));
}

bool onButton(int index) {
  const Button& b = DialogButtons[index];
  return mouseIn(b.x1, b.y1, b.x2, b.y2);
}

// A left click as the key it stands for (0 for none).
uint16_t clickKey(const PageSetup& p) {
  for (const Sheet& s : p.sheets)
    if (mouseIn(s.hit)) return DialogButtons[s.label].key;
  if (onButton(ButtonOk)) return keyContinueO;
  if (onButton(ButtonCancel)) return keyCancelC;
  return 0;
}

}  // namespace

uint16_t pageSetupDialog(int& orientation) {
  PageSetup p;
  p.shown = orientation == 1 ? 1 : 0;
  drawDialog(p);
  for (;;) {
    waitEvent(true, false);
    uint16_t key = inputState.key;
    if (inputState.buttons & ButtonLeft) {
      key = clickKey(p);
      waitRelease();
    }
    if (keyScan(key) == 0) continue;
    int wanted = p.shown;
    const char c = static_cast<char>(keyChar(upperKey(key)));
    if (key == keyLeft || key == keyRight) wanted = 1 - p.shown;
    else if (key == keyEnter || c == 'O') {
      orientation = p.shown;
      break;
    } else if (key == keyEsc || c == 'C') {
      break;
    } else if (c == 'P') {
      wanted = 0;
    } else if (c == 'L') {
      wanted = 1;
    }
    if (wanted != p.shown) {
      hidePointer();
      frameSheet(p.sheets[p.shown], false);
      p.shown = wanted;
      frameSheet(p.sheets[p.shown], true);
    }
  }
  hidePointer();
  return 0;
}
