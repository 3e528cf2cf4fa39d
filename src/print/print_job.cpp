// The print job, step by step: the ready question, the probe page that tells
// the printer's dots per inch, the enlargement, the real page (expanded memory
// first), the dither tables, rendering row by row with a Cancel poll after
// each, and printing with the Pause/Continue/Cancel box.
#include "print/print_job.h"

#include <cstring>

#include "image/image_ops.h"
#include "image/view.h"
#include "image/palette.h"
#include "platform/memory/heap.h"
#include "print/dither.h"
#include "print/print_layout.h"
#include "print/print_poll.h"
#include "print/printer_graphics.h"
#include "print/printer_models.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/error_text.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/printer_choice.h"
#include "ui/screen.h"
#include "screen/text_table.h"

namespace {

// About 4 KB of cell patterns: kept off the stack.
DitherTables dither;

bool answeredCancel(uint16_t answer) { return keyChar(answer) == 'C'; }

// Shows the engine's error (if any) in an error box over the screen; returns the answer, 0 without error.
uint16_t reportEngineError(int16_t code, MessageBlock block) {
  if (code == PrinterGraphicsOk) return 0;
  setErrorText(printerErrorText(code));
  const uint16_t answer = showErrorBox(-1, -1, block);
  setErrorText("");
  return answer;
}

// The page for the picture: in expanded memory when it can be had, else in
// conventional memory. memoryKind tells which; false after the memory error box.
bool openJobPage(const PrinterModel& model, const PrintLayout& layout, uint16_t& memoryKind) {
  const uint16_t orientation = static_cast<uint16_t>(printOrientation);
  memoryKind = MemoryExpanded;
  openPage(model.printerCode, model.resolutionCode, orientation, memoryKind, layout.widthInches,
           layout.heightInches);
  if (printerGraphicsResult() == PrinterGraphicsOk) return true;
  memoryKind = MemoryConventional;
  openPage(model.printerCode, model.resolutionCode, orientation, memoryKind, layout.widthInches,
           layout.heightInches);
  const int16_t code = printerGraphicsResult();
  if (code == PrinterGraphicsOk) return true;
  reportEngineError(code, MsgMemoryError);
  return false;
}

// Grey levels come from the colours the picture's pixel values stand for.
void buildTables(int cellWidth, int cellHeight) {
  if (maxColour == 255) buildDitherTables(dither, cellWidth, cellHeight, palette256, 256);
  else buildDitherTables(dither, cellWidth, cellHeight, displayPalette, 16);
}

// One picture row into the page at (x0, y). Portrait pages take whole cells;
// a landscape page turns its dots, so each printed dot goes in on its own.
void renderRow(int row, int width, int x0, int y, bool landscape) {
  const int cw = dither.cellWidth;
  int x = x0;
  for (int j = 0; j < width; ++j, x += cw) {
    if (x > INT16_MAX) break;   // beyond any page the engine can draw on
    if (!landscape) {
      putBitmap(static_cast<int16_t>(x), static_cast<int16_t>(y),
                dither.cells[dither.greyLevels[imageOps.getPixel(j, row)]], WriteInvertedCopy);
      continue;
    }
    const int level = dither.greyLevels[imageOps.getPixel(j, row)];
    const uint8_t* dot = dither.printed[level];
    for (int n = dither.printedCount[level]; n > 0; --n, ++dot)
      putDot(static_cast<int16_t>(x + (*dot >> 4)), static_cast<int16_t>(y + (*dot & 15)), 15);
  }
}

// Renders the picture under the preparing box; false when the user cancelled.
bool renderPicture(int width, int height, int x0, int y0, bool landscape) {
  int y = y0;
  for (int i = 0; i < height; ++i, y += dither.cellHeight) {
    if (y <= INT16_MAX) renderRow(i, width, x0, y, landscape);
    hidePointer();
    progressBar(i, height - 1);
    if (pollBoxKey(1, 1) == keyCancelC) return false;
    showPointer();
  }
  return true;
}

// Sends the page under the printing box. A printer error is shown; Continue
// tries the page again, Cancel gives it up.
void printRendered() {
  for (;;) {
    printerGraphicsResult();   // cells the heap could not hold only left blanks
    hidePointer();
    messageBox(-1, -1, MsgPrinting, false);
    showMessageLine(listView(PrintProgressHints, 1));
    drawButtonDimmed(BoxButtons[2]);
    startBandCount();
    printPage(true);
    const uint16_t answer = reportEngineError(printerGraphicsResult(), MsgPrinterError);
    if (answer == 0 || keyChar(answer) != 'O') return;
  }
}

}  // namespace

void printLoadedImage() {
  if (!pictureLoaded() || printerIndex < 0 || printerIndex >= PrinterModelCount) return;
  if (answeredCancel(messageBox(-1, -1, MsgPrinterReady, true))) return;
  messageBox(-1, -1, MsgPreparingPrint, false);
  showMessageLine(listView(PrintProgressHints, 0));

  const PrinterModel& model = PrinterModels[printerIndex];
  const bool landscape = printOrientation == OrientationLandscape;
  const int width = pictureLastColumn() + 1, height = pictureLastRow() + 1;
  // A one-inch page tells the dots per inch along the page's logical axes.
  openPage(model.printerCode, model.resolutionCode, static_cast<uint16_t>(printOrientation),
           MemoryConventional, 1.0, 1.0);
  const int16_t probe = printerGraphicsResult();
  const int xDots = pageMaxX() + 1, yDots = pageMaxY() + 1;
  if (probe != PrinterGraphicsOk) {
    reportEngineError(probe, MsgMemoryError);
    closePage();
    hidePointer();
    return;
  }
  const PrintLayout layout = choosePrintLayout(width, height, xDots, yDots, landscape);
  uint16_t memoryKind = MemoryConventional;
  if (!openJobPage(model, layout, memoryKind)) {
    closePage();
    hidePointer();
    return;
  }
  const int cellWidth = (pageMaxX() + 1) / width, cellHeight = (pageMaxY() + 1) / height;
  setAbortCheck(printAbortCheck);
  // A port number no dialog could have stored (a damaged settings record) means LPT1.
  setPrinterPort(PortCodes[printerPort >= 0 && printerPort < PortCount ? printerPort : 0].deviceCode);
  // Only a page in conventional memory takes its cells from the heap.
  if (memoryKind == MemoryConventional && pageImageSize() > heapTotalFree()) {
    messageBox(-1, -1, MsgNoPrintMemory, true);
    closePage();
    hidePointer();
    return;
  }
  setSourcePlanes(1);
  buildTables(cellWidth, cellHeight);
  const int x0 = printStart(width, dither.cellWidth, xDots, layout.limitX);
  const int y0 = printStart(height, dither.cellHeight, yDots, layout.limitY);
  if (renderPicture(width, height, x0, y0, landscape)) printRendered();
  closePage();
  hidePointer();
}
