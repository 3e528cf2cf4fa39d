// Layout and drawing of the load and save dialog: drive row, name field,
// directory line, list box with its scroll bar, and the two buttons.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "files/file_dialog_state.h"
#include "files/listing.h"
#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"
#include "ui/panels.h"
#include "ui/scroll_bar.h"
#include "ui/text_draw.h"

namespace {
// Turns the dialog's state into screen geometry and draws from it. layoutFileDialog has to run
// first, with loadMode already set, because the drawing functions and the event loop's click tests
// read the rectangles and the row count it stores in FileDialog. drawFileDialog then paints the
// whole dialog once. After that the loop repaints single parts, using drawFocus to switch a
// highlight on and off around each event and drawListRowsOf when the list scrolls or is rebuilt.
constexpr const char* DrivesLabel = "Drives:  ";
constexpr const char* NameLabel = "Filename:  ";
constexpr const char* CurrentLabel = "Current:  ";
constexpr const char* ListTitle = "Directories & .PCX files";

int widthOf(std::string_view text) {
  int w = 0;
  // The cast keeps characters above 127 from becoming negative table indexes.
  for (char c : text) w += charWidths[uint8_t(c)];
  return w;
}
}  // namespace

const char* listingText(int index, char* buffer, int size) {
  listingItem(index, buffer, size_t(size));
  return buffer;
}

// Works downward from the top of DialogArea, one step per line. Load mode has no name field, so
// its geometry stays zero and the directory line and list move up one step.
void layoutFileDialog(FileDialog& d) {
  const Rect& a = DialogArea;
  const int step = lineHeight + lineGap + 3;
  d.left = a.x1 + 14;
  d.driveY = a.y1 + lineHeight + lineGap + 6;
  d.driveX = d.left + widthOf(DrivesLabel);
  d.cellWidth = 4 * frameInset;
  const int drives = lastDriveIndex + 1;
  // Covers all cells including their gaps; with 3 drives and 32-pixel cells it ends at driveX +
  // 95. With no drives it still spans one cell, so it never turns inside out.
  d.driveRow = Rect{int16_t(d.driveX), int16_t(d.driveY - 1), int16_t(d.driveX + std::max(1, drives) * d.cellWidth - 1),
                    int16_t(d.driveY + lineHeight + lineGap)};
  int y = d.driveY + step;
  if (!d.loadMode) {
    d.nameY = y;
    d.nameX = d.left + widthOf(NameLabel) + 2;
    // Eight widths of W leave room for the longest stem dialogFileName keeps.
    d.nameWidth = 8 * charWidths['W'];
    d.nameField = Rect{int16_t(d.nameX - 2), int16_t(d.nameY), int16_t(d.nameX + d.nameWidth),
                       int16_t(d.nameY + lineHeight + lineGap)};
    y += step;
  }
  d.dirY = y;
  y += step;

  d.box.x1 = int16_t(d.left);
  d.box.y1 = int16_t(y);
  d.box.x2 = int16_t(d.left + 14 * charWidths['W'] + charWidths[127] + arrowWidth);
  d.box.y2 = int16_t(a.y2 - 6);
  d.box.textX = int16_t(d.box.x1 + 4);
  d.box.firstRowY = int16_t(y + lineHeight + lineGap + 4);
  // Only whole rows count: 98 pixels with a line height of 10 give 9 rows. The minimum of 1 keeps
  // paging and clamping working in a very low box.
  d.rows = std::max(1, (d.box.y2 - 2 - d.box.firstRowY) / lineHeight);
  // Must come before listArea and the button column, which both read the track's right edge.
  placeVScrollBar(d.box.x1, d.box.y1, d.box.x2, d.box.y2);
  d.listArea = Rect{d.box.x1, d.box.y1, int16_t(std::max<int>(d.box.x2, vScrollBar.track.x2)), d.box.y2};

  d.style = RowStyle{};
  d.style.x1 = int16_t(d.box.x1 + 2);
  d.style.x2 = int16_t(d.box.x2 - 2);
  d.style.barTop = 0;
  // A row's text starts on its first line, so the bar covers that line and
  // stops short of the next row's first line.
  d.style.barHeight = int16_t(lineHeight - 1);

  // The buttons stand right of the scroll bar, the accept button 5 and Cancel 7
  // line heights below the list box's top.
  d.acceptButton = d.loadMode ? ButtonLoad : ButtonSave;
  const int bx = std::max<int>(d.box.x2, vScrollBar.track.x2) + 14;
  const int acceptY = d.box.y1 + 5 * lineHeight;
  const int cancelY = d.box.y1 + 7 * lineHeight;
  moveButton(d.acceptButton, bx, acceptY);
  moveButton(ButtonCancel, bx, cancelY);
}

void drawDriveCell(const FileDialog& d, int j, bool lit) {
  const int x = d.driveX + j * d.cellWidth;
  // The last 4 pixels of a cell are a gap: a 32-pixel cell paints offsets 0 to 27, and click()
  // ignores 28 to 31.
  const int x2 = x + d.cellWidth - 5;
  const int y1 = d.driveY - 1, y2 = d.driveY + lineHeight + lineGap;
  const char letter[2] = {driveLetters[j], 0};
  if (lit) {
    // Fills only the inside, leaving the panel's edge standing; the unlit branch repaints the
    // whole panel and so removes the fill.
    fillByLines(x + 2, y1 + 1, x2 - 1, y2 - 1, 22);
    setTextColours(23, 24);
  } else {
    drawRaisedPanel(x, y1, x2, y2, 10);
    setTextColours(20, 21);
  }
  drawMarkedText(x + (x2 - x + 1 - charWidths[uint8_t(letter[0])]) / 2, d.driveY, letter);
}

void drawNameField(const FileDialog& d) {
  fillByLines(d.nameField.x1, d.nameField.y1, d.nameField.x2, d.nameField.y2, 10);
  // Tildes are changed in a copy, since d.chosen must stay the real name for matching and for the
  // result.
  char shown[EditFieldMax + 1];
  std::snprintf(shown, sizeof shown, "%s", d.chosen);
  plainTildes(shown);
  setTextColours(20, 20);
  drawMarkedText(d.nameX, d.nameY, shown);
}

void drawDirectoryLine(const FileDialog& d) {
  // Clears the full width first, because the new path may be shorter than the old one.
  fillByLines(d.left, d.dirY, DialogArea.x2 - 2, d.dirY + lineHeight + lineGap, 10);
  char line[256];
  std::snprintf(line, sizeof line, "%s%s", CurrentLabel, d.path);
  // The limit applies to label and path together.
  shortenPath(line, DialogArea.x2 - 2 - d.left);
  plainTildes(line);
  setTextColours(20, 21);
  drawMarkedText(d.left, d.dirY, line);
}

void drawListItem(const FileDialog& d, int item, bool lit) {
  // Items scrolled out of the window are skipped, so callers may pass any index. With top 5, item
  // 7 lands two line heights below the first row.
  if (item < d.top || item >= d.top + d.rows || item >= listingCount || item < 0) return;
  char text[256];
  listingText(item, text, sizeof text);
  const int y = d.box.firstRowY + (item - d.top) * lineHeight;
  const int x = d.box.textX + listIndent(item, pathEntryCount);
  if (lit) drawRowLit(d.style, x, y, text);
  else drawRow(d.style, x, y, text);
}

void drawListRowsOf(const FileDialog& d) {
  setTextColours(20, 21);
  drawListRows(d.box, listingBlock, d.top, d.rows, pathEntryCount, lineHeight);
  // Redrawing the rows wipes the highlight, so it is put back while the list has the focus.
  if (d.focus == FocusList) drawListItem(d, d.index, true);
}

void drawFocus(const FileDialog& d, bool lit) {
  switch (d.focus) {
    case FocusDrives: drawDriveCell(d, d.drive, lit); break;
    case FocusList: drawListItem(d, d.index, lit); break;
    case FocusAccept:
      if (lit) drawButtonLit(d.acceptButton);
      else drawButton(d.acceptButton);
      break;
    case FocusCancel:
      if (lit) drawButtonLit(ButtonCancel);
      else drawButton(ButtonCancel);
      break;
    // The name field has no highlight here; editField handles its look during typing and
    // drawNameField restores it.
    default: break;
  }
}

void drawFileDialog(FileDialog& d) {
  const std::string_view title = d.loadMode ? "LOAD  .PCX" : "SAVE  .PCX";
  const Rect& a = DialogArea;
  drawRaisedPanel(a.x1, a.y1, a.x2, a.y2, 10);
  setTextColours(9, 21);
  centreMarkedText(a.x1, a.x2, a.y1 + 2, title);
  setTextColours(20, 21);
  drawMarkedText(d.left, d.driveY, DrivesLabel);
  for (int j = 0; j <= lastDriveIndex; ++j) drawDriveCell(d, j, false);
  if (!d.loadMode) {
    setTextColours(20, 21);
    drawMarkedText(d.left, d.nameY, NameLabel);
    drawNameField(d);
  }
  drawDirectoryLine(d);
  drawRaisedPanel(d.box.x1, d.box.y1, d.box.x2, d.box.y2, 10);
  setTextColours(20, 21);
  centreMarkedText(d.box.x1, d.box.x2, d.box.y1 + 2, ListTitle);
  // The current drawing colour is kept and restored around the separator line.
  const int colour = GetColor();
  SetColor(roleColour(9));
  const int lineY = d.box.firstRowY - 2;
  Line(d.box.x1 + 3, lineY, d.box.x2 - 3, lineY);
  SetColor(colour);
  // Clears the thumb state left by any earlier use of the shared bar before drawing it; the event
  // loop sets the thumb later from d.index.
  vScrollBar.thumbY = -1;
  vScrollBar.savedValid = false;
  drawVScrollBar();
  drawListRowsOf(d);
  drawButton(d.acceptButton);
  drawButton(ButtonCancel);
}
