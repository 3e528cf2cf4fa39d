// The help viewer's loop: formatting into a huge block, the page, scrolling by
// keys and the scroll bar, printing, and handing main-button keys back.
#include "help/help_view.h"

#include <cstring>
#include <string_view>

#include "help/format_text.h"
#include "help/help_print.h"
#include "image/huge.h"
#include "image/picture.h"
#include "image/view.h"
#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/scroll_bar.h"
#include "ui/text_draw.h"

namespace {

struct HelpView {
  StringList source = nullptr;
  HugePtr formatted = nullptr;
  uint32_t formattedSize = 0;
  int lines = 0;
  int rows = 0;
  int maxTop = 0;
  int topLine = 0;
  bool scrollable = false;
  HugePtr rowSaver = nullptr;   // one row of the screen, for scrolling by a line
  uint32_t rowSaverSize = 0;
};

bool endedByClick = false;

int rowX1() { return HelpTextArea.x1 + 1; }
int rowX2() { return HelpTextArea.x2 - 1; }

std::string_view lineOf(const HelpView& v, int n) {
  if (n < 0 || n >= v.lines) return {};
  return listView(v.formatted, n);
}

// A row's text is drawn lineGap + 1 pixels above the row's top, so the tops of
// its letters reach into the row above (and those of row 0 above the rows).
// The page is therefore cleared and moved as one band from that height down.
int overhang() { return lineGap + 1; }
int pageTop() { return helpRowTop(0) - overhang(); }
int pageBottom(const HelpView& v) { return helpRowTop(v.rows) - 1; }

// A word wider than the area stays whole; the viewport keeps it off the scroll bar.
void drawRowText(const HelpView& v, int k) {
  const int line = v.topLine + k;
  if (line >= v.lines) return;
  SetViewPort(0, 0, rowX2(), maxY, true);
  drawColouredText(rowX1(), helpRowTop(k) - lineGap - 1, 25, 26, lineOf(v, line));
  SetViewPort(0, 0, maxX, maxY, true);
}

void drawPage(const HelpView& v) {
  if (v.scrollable) setVThumb(v.topLine, v.maxTop);
  fillByLines(rowX1(), pageTop(), rowX2(), pageBottom(v), 10);
  for (int k = 0; k < v.rows; ++k) drawRowText(v, k);
}

// Moves height screen rows from y to y + by (by = +-lineHeight) through the
// row saver, in pieces of at most one row, in the order that never overwrites
// rows still to be moved.
void moveRows(const HelpView& v, int y, int height, int by) {
  const int piece = lineHeight;
  if (by < 0) {
    for (int at = 0; at < height; at += piece) {
      const int n = height - at < piece ? height - at : piece;
      GetImage(rowX1(), y + at, rowX2(), y + at + n - 1, v.rowSaver);
      PutImage(rowX1(), y + at + by, v.rowSaver, CopyPut);
    }
  } else {
    for (int end = height; end > 0; end -= piece) {
      const int n = end < piece ? end : piece;
      GetImage(rowX1(), y + end - n, rowX2(), y + end - 1, v.rowSaver);
      PutImage(rowX1(), y + end - n + by, v.rowSaver, CopyPut);
    }
  }
}

// Clears the screen rows y1..y2 of the page and draws the texts of rows
// first..last over them again (a text drawn twice looks as drawn once).
void refresh(const HelpView& v, int y1, int y2, int first, int last) {
  fillByLines(rowX1(), y1, rowX2(), y2, 10);
  for (int k = first < 0 ? 0 : first; k <= last && k < v.rows; ++k) drawRowText(v, k);
}

// The page moves up one row and the new line comes in at the bottom. Letters
// of neighbouring rows share pixel rows, so the edges of the moved band carry
// pieces of the lines that left; those edges are drawn again.
void scrollUpOneRow(const HelpView& v) {
  setVThumb(v.topLine, v.maxTop);
  const int height = pageBottom(v) - pageTop() + 1 - lineHeight;
  moveRows(v, pageTop() + lineHeight, height, -lineHeight);
  refresh(v, pageTop(), helpRowTop(0) - 1, 0, 0);
  refresh(v, helpRowTop(v.rows - 1) - overhang(), pageBottom(v), v.rows - 2, v.rows - 1);
}

void scrollDownOneRow(const HelpView& v) {
  setVThumb(v.topLine, v.maxTop);
  const int height = pageBottom(v) - pageTop() + 1 - lineHeight;
  moveRows(v, pageTop(), height, lineHeight);
  refresh(v, pageTop(), helpRowTop(1) - 1, 0, 1);
  refresh(v, helpRowTop(v.rows - 1), pageBottom(v), v.rows - 2, v.rows - 1);
}

bool scrollKey(uint16_t key) {
  return key == keyHome || key == keyEnd || key == keyPgUp || key == keyPgDn || key == keyUp ||
         key == keyDown || key == keyF5;
}

// Acts on one key; true when the page must be drawn again in full.
bool act(HelpView& v, uint16_t key, bool& lineScrolled) {
  lineScrolled = false;
  switch (key) {
    case keyF5:
      waitRelease();
      printHelp(v.source);
      return true;
    case keyHome: v.topLine = 0; break;
    case keyEnd: v.topLine = v.maxTop; break;
    case keyPgUp: v.topLine = v.topLine - v.rows < 0 ? 0 : v.topLine - v.rows; break;
    case keyPgDn: v.topLine = v.topLine + v.rows > v.maxTop ? v.maxTop : v.topLine + v.rows; break;
    case keyUp:
      if (v.topLine > 0) {
        --v.topLine;
        if (v.rowSaver != nullptr) {
          scrollDownOneRow(v);
          lineScrolled = true;
        }
      }
      break;
    case keyDown:
      if (v.topLine < v.maxTop) {
        ++v.topLine;
        if (v.rowSaver != nullptr) {
          scrollUpOneRow(v);
          lineScrolled = true;
        }
      }
      break;
    default: break;
  }
  return false;
}

uint16_t runViewer(HelpView& v, StringList statusText) {
  int drawnTop = v.topLine;
  for (;;) {
    waitEvent(true, false);
    bool end = false;
    bool clicked = false;
    int result = 0;
    if (inputState.buttons & ButtonLeft) {
      clicked = true;
      result = v.scrollable ? clickVScrollBar(v.topLine, v.maxTop) : 0;
      if (result == 0) {
        result = mainButtonKey();
        end = result != 0;
      }
    } else {
      result = inputState.key;
      end = isMainButtonKey(static_cast<uint16_t>(result));
    }
    if (v.topLine > v.maxTop) v.topLine = v.maxTop;
    if (v.topLine < 0) v.topLine = 0;
    const uint16_t key = static_cast<uint16_t>(result);
    if (key == keyEsc) {
      waitRelease();
      end = true;
    } else if (v.scrollable && scrollKey(key)) {
      bool lineScrolled = false;
      if (act(v, key, lineScrolled)) {
        showMessageLine(listView(statusText, 0));
        drawVScrollBar();
        drawnTop = -1;
      }
      if (lineScrolled) drawnTop = v.topLine;
    }
    if (v.topLine != drawnTop) {
      drawPage(v);
      drawnTop = v.topLine;
    }
    // A held arrow box repeats at the pace of the other screens.
    if (clicked && !end) waitReleaseBriefly();
    if (end) {
      endedByClick = clicked;
      return key;
    }
  }
}

}  // namespace

int helpRows() {
  const int top = HelpTextArea.y1 - lineHeight;
  const int bottom = HelpTextArea.y2 + lineHeight;
  return (bottom - top) / lineHeight - 1;
}

int helpRowTop(int k) { return HelpTextArea.y1 - lineHeight + k * lineHeight; }

bool helpEndedByClick() { return endedByClick; }

uint16_t showHelp(StringList source, StringList statusText, int& topLine) {
  endedByClick = false;
  drawWorkArea();
  drawTitleBar(pictureLoaded() ? std::string_view(currentFileName) : std::string_view());
  HelpView v;
  v.source = source;
  v.formattedSize = static_cast<uint32_t>(listSize(source)) * 12 / 10;
  hugeAlloc(v.formatted, v.formattedSize);
  if (v.formatted == nullptr) {
    messageBox(-1, -1, MsgNoHelpMemory, true);
    return 0;
  }
  messageBox(-1, -1, MsgFormattingHelp, false);
  formatText(source, v.formatted, v.formattedSize, helpTextWidth);
  v.rowSaverSize = ImageSize(rowX1(), 0, rowX2(), lineHeight - 1);
  hugeAlloc(v.rowSaver, v.rowSaverSize);
  // The notice is wider than the rows' margins; nothing of it may stay.
  drawWorkArea();
  drawTitleBar(pictureLoaded() ? std::string_view(currentFileName) : std::string_view());

  v.lines = listCount(v.formatted);
  v.rows = helpRows();
  v.maxTop = v.lines - v.rows;
  v.scrollable = v.rows < v.lines;
  v.topLine = topLine;
  const int highest = v.maxTop > 0 ? v.maxTop : 0;
  if (v.topLine > highest) v.topLine = highest;
  if (v.topLine < 0) v.topLine = 0;

  // The vertical bar is the main view's; it gets its state back afterwards.
  static VScrollBar mainBar;
  mainBar = vScrollBar;
  showMessageLine(listView(statusText, 0));
  if (v.scrollable) {
    vScrollBar.thumbY = static_cast<int16_t>(vScrollBar.track.y1 + thumbInsetY);
    vScrollBar.savedValid = false;
    drawVScrollBar();
  }
  drawPage(v);
  const uint16_t result = runViewer(v, statusText);

  hugeFree(v.rowSaver, v.rowSaverSize);
  topLine = v.topLine;
  hugeFree(v.formatted, v.formattedSize);
  vScrollBar = mainBar;
  return result;
}
