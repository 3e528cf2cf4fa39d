// The choose printer dialog: the fifteen models in a scrolling list with the
// borrowed vertical scroll bar, and the five port buttons beside it.
#include <algorithm>
#include <string_view>

#include "print/print_dialogs.h"
#include "print/print_poll.h"
#include "print/printer_models.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/choice_list.h"
#include "ui/dialog_frame.h"
#include "ui/input.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/scroll_bar.h"
#include "ui/text_draw.h"
#include "screen/text_table.h"

namespace {

constexpr int LastModel = PrinterModelCount - 1;
// The thumb reaches the bottom of its track at the fourteenth model already.
constexpr int ThumbMax = PrinterModelCount - 2;

struct PrinterDialog {
  ListBox box;
  RowStyle style;
  int rowHeight = 0;
  int rows = 1;          // visible rows
  int top = 0;           // model in the first visible row
  int selected = 0;
  int port = 0;
  int questionX1 = 0, questionX2 = 0, questionY = 0;
};

int rowY(const PrinterDialog& d, int model) { return d.box.firstRowY + (model - d.top) * d.rowHeight; }

void layOut(PrinterDialog& d, int separatorY) {
  const Rect& a = DialogArea;
  const int e = maxX >> (15 - 3 * thumbInsetX);
  const int buttonsY = a.y2 - lineHeight - 2 * lineGap - 4;
  d.rowHeight = lineHeight + 1;
  d.box.x1 = static_cast<int16_t>(a.x1 + e + 6);
  d.box.x2 = static_cast<int16_t>(d.box.x1 + maxLabelWidth(PrinterNames) + 4 * frameInset + 12);
  d.box.y1 = static_cast<int16_t>(separatorY + lineGap + 4);
  d.box.firstRowY = static_cast<int16_t>(d.box.y1 + 2);
  d.box.textX = static_cast<int16_t>(d.box.x1 + 2 * frameInset + 4);
  const int room = buttonsY - 6 - d.box.firstRowY;
  d.rows = std::clamp(room / d.rowHeight, 1, PrinterModelCount);
  d.box.y2 = static_cast<int16_t>(d.box.firstRowY + d.rows * d.rowHeight + 1);
  placeVScrollBar(d.box.x1, d.box.y1, d.box.x2, d.box.y2);

  d.style = RowStyle{};
  d.style.x1 = static_cast<int16_t>(d.box.x1 + 3);
  d.style.x2 = static_cast<int16_t>(d.box.x2 - 3);
  d.style.barTop = 1;
  d.style.barHeight = static_cast<int16_t>(d.rowHeight - 2);

  // The question and the port buttons share the room right of the scroll bar.
  d.questionX1 = vScrollBar.track.x2 + 6;
  d.questionX2 = a.x2 - e;
  d.questionY = d.box.y1;
  const int line = lineHeight + lineGap + 1;
  const int firstPortY = d.questionY + 3 * line + lineGap + 2;
  // Ok and Cancel stand under the list, so the ports may run down to the frame's foot.
  const int portsBottom = a.y2 - 4;
  int step = buttonHeight + lineGap + 3;
  if (firstPortY + 4 * step + buttonHeight > portsBottom)
    step = std::max(buttonHeight + 1, (portsBottom - buttonHeight - firstPortY) / 4);
  const int portX = (d.questionX1 + d.questionX2 - portButtonWidth) / 2;
  for (int i = 0; i < PortCount; ++i) moveButton(ButtonLpt1 + i, portX, firstPortY + i * step);
  moveButton(ButtonOk, d.box.x1, buttonsY);
  moveButton(ButtonCancel, std::max<int>(d.box.x1 + buttonWidth + 4, vScrollBar.track.x2 - buttonWidth), buttonsY);
}

void drawModel(const PrinterDialog& d, int model, bool lit) {
  if (model < d.top || model >= d.top + d.rows) return;
  const std::string_view name = listView(PrinterNames, model);
  if (lit) drawRowLit(d.style, d.box.textX, rowY(d, model), name);
  else drawRow(d.style, d.box.textX, rowY(d, model), name);
}

void drawModels(const PrinterDialog& d) {
  setTextColours(20, 21);
  drawListRows(d.box, PrinterNames, d.top, d.rows, 0, d.rowHeight);
  drawModel(d, d.selected, true);
}

void drawPort(int port, bool lit) {
  if (lit) drawButtonLit(ButtonLpt1 + port);
  else drawButton(ButtonLpt1 + port);
}

void drawDialog(PrinterDialog& d) {
  static constexpr std::string_view Titles[] = {"PCX 'Vantoly supports the", "printers listed below."};
  static constexpr std::string_view Question[] = {"What port is", "your printer", "hooked to?"};
  hidePointer();
  layOut(d, drawDialogFrame(Titles, 2));
  drawSunkenPanel(d.box.x1, d.box.y1, d.box.x2, d.box.y2, 10);
  drawModels(d);
  vScrollBar.thumbY = -1;
  vScrollBar.savedValid = false;
  drawVScrollBar();
  setTextColours(20, 21);
  for (int i = 0; i < 3; ++i)
    centreMarkedText(d.questionX1, d.questionX2, d.questionY + i * (lineHeight + lineGap + 1), Question[i]);
  for (int i = 0; i < PortCount; ++i) drawPort(i, i == d.port);
  drawButton(ButtonOk);
  drawButton(ButtonCancel);
  showMessageLine(listView(PrinterDialogHint, 0));
}

bool onButton(int index) {
  const Button& b = DialogButtons[index];
  return mouseIn(b.x1, b.y1, b.x2, b.y2);
}

// A left click as the key it stands for; may move the selection or the port
// itself (a thumb drag, a row, a port button), which answers 0.
uint16_t clickKey(PrinterDialog& d) {
  inputState.key = 0;   // a key held with the click is not the scroll bar's answer
  int pos = d.selected;
  const int bar = clickVScrollBar(pos, LastModel);
  if (bar == -1) {
    d.selected = std::clamp(pos, 0, LastModel);
    return 0;
  }
  if (bar != 0) return static_cast<uint16_t>(bar);
  if (mouseIn(d.box.x1, d.box.firstRowY, d.box.x2, d.box.y2)) {
    const int row = (inputState.mouseY - d.box.firstRowY) / d.rowHeight;
    const int model = d.top + row;
    if (row >= d.rows || model > LastModel) return 0;
    if (model == d.selected) return keyEnter;
    d.selected = model;
    return 0;
  }
  for (int i = 0; i < PortCount; ++i)
    if (onButton(ButtonLpt1 + i)) {
      d.port = i;
      return 0;
    }
  if (onButton(ButtonOk)) return keyContinueO;
  if (onButton(ButtonCancel)) return keyCancelC;
  return 0;
}

enum class Outcome { Stay, Confirmed, Cancelled };

Outcome applyKey(PrinterDialog& d, uint16_t key) {
  switch (key) {
    case keyUp: d.selected -= 1; break;
    case keyDown: d.selected += 1; break;
    case keyPgUp: d.selected -= d.rows; break;
    case keyPgDn: d.selected += d.rows; break;
    case keyHome: d.selected = 0; break;
    case keyEnd: d.selected = LastModel; break;
    case keyEnter: return Outcome::Confirmed;
    case keyEsc: return Outcome::Cancelled;
    default: {
      const char c = static_cast<char>(keyChar(upperKey(key)));
      if (c == 0) break;
      if (c == 'O') return Outcome::Confirmed;
      if (c == 'C') return Outcome::Cancelled;
      // Only the five ports exist: the 3 of LPT3's name is not a port key.
      const int port = portOfHotkey(c);
      if (port >= 0) d.port = port;
      break;
    }
  }
  d.selected = std::clamp(d.selected, 0, LastModel);
  return Outcome::Stay;
}

// The list scrolls just far enough to show the selection.
void keepVisible(PrinterDialog& d) {
  if (d.selected < d.top) d.top = d.selected;
  if (d.selected >= d.top + d.rows) d.top = d.selected - d.rows + 1;
  d.top = std::clamp(d.top, 0, std::max(0, PrinterModelCount - d.rows));
}

Outcome run(PrinterDialog& d) {
  for (;;) {
    waitEvent(true, false);
    uint16_t key = inputState.key;
    const bool clicked = inputState.buttons & ButtonLeft;
    const int oldSelected = d.selected, oldTop = d.top, oldPort = d.port;
    if (clicked) key = clickKey(d);
    const Outcome outcome = key != 0 ? applyKey(d, key) : Outcome::Stay;
    if (clicked) {
      // Held on an arrow or the track the click repeats at the release wait's pace.
      if (key == keyUp || key == keyDown || key == keyPgUp || key == keyPgDn) waitReleaseBriefly();
      else waitRelease();
    }
    if (outcome != Outcome::Stay) return outcome;
    keepVisible(d);
    hidePointer();
    if (d.top != oldTop) {
      drawModels(d);
    } else if (d.selected != oldSelected) {
      drawModel(d, oldSelected, false);
      drawModel(d, d.selected, true);
    }
    setVThumb(d.selected, ThumbMax);
    if (d.port != oldPort) {
      drawPort(oldPort, false);
      drawPort(d.port, true);
    }
  }
}

}  // namespace

uint16_t choosePrinterDialog(int& index, int& port) {
  PrinterDialog d;
  d.selected = index >= 0 && index <= LastModel ? index : 0;
  d.port = port >= 0 && port < PortCount ? port : 0;
  const VScrollBar savedBar = vScrollBar;
  const RowTextProc savedDrawer = RowTextDrawer;
  RowTextDrawer = drawTabbedText;
  hidePointer();
  // The rows are known only once the frame is laid out; the first drawing
  // already shows the selection.
  drawDialog(d);
  keepVisible(d);
  if (d.top != 0) drawModels(d);
  setVThumb(d.selected, ThumbMax);
  const Outcome outcome = run(d);
  hidePointer();
  vScrollBar = savedBar;
  RowTextDrawer = savedDrawer;
  if (outcome != Outcome::Confirmed) return 0;
  index = d.selected;
  port = d.port;
  return keyEnter;
}
