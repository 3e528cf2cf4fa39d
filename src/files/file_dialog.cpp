// The load and save dialog's event loop: focus cycle, keys, clicks, list
// clamping, and the changes of drive and directory.
#include "files/file_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "files/file_dialog_state.h"
#include "files/listing.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/text_table.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/scroll_bar.h"
#include "ui/text_draw.h"

namespace {
constexpr uint16_t keyLoadL = 0x264C;
constexpr uint16_t keySaveS = 0x1F53;

// Rows of the list as the dialog draws them: "~" of aliased names (FLOORP~1)
// is the font's plain tilde, never a hotkey mark.
void drawPlainListText(int x, int y, std::string_view text) {
  char shown[256];
  const size_t n = std::min(text.size(), sizeof shown - 1);
  std::memcpy(shown, text.data(), n);
  shown[n] = 0;
  plainTildes(shown);
  drawListText(x, y, std::string_view(shown, n));
}

bool isFileItem(int index) {
  char text[256];
  listingText(index, text, sizeof text);
  return text[0] != 0 && uint8_t(text[0]) < PathItemMark;
}

int driveIndexOf(const char* path) {
  for (int j = 0; j <= lastDriveIndex; ++j)
    if (driveLetters[j] == path[0]) return j;
  return 0;
}

void showHint(const FileDialog& d) {
  showMessageLine(listView(d.loadMode ? LoadDialogHints : SaveDialogHints, d.focus - 1));
}

// The operating system may write onto the screen while it reads a drive: the
// strip it would use is kept and put back.
void rebuildKeepingScreen(const char* path) {
  static uint8_t strip[16384];
  const int r = std::min((maxY + 1) / 25, 16);
  const bool keep = ImageSize(0, r, maxX, r + 16) <= sizeof strip;
  if (keep) GetImage(0, r, maxX, r + 16, strip);
  buildListing(path);
  if (keep) PutImage(0, r, strip, CopyPut);
}

void changePath(FileDialog& d, const char* newPath, bool drive) {
  if (std::strcmp(newPath, d.path) == 0) return;
  std::snprintf(d.path, CurrentPathMax + 1, "%s", newPath);
  drawDirectoryLine(d);
  if (drive) rebuildKeepingScreen(d.path);
  else buildListing(d.path);
  chooseDialogSelection(d, d.chosen);
  drawListRowsOf(d);
}

// Enter on a list item that is a path component or a sub-directory.
void openFolder(FileDialog& d, int index) {
  char item[256];
  listingText(index, item, sizeof item);
  char newPath[CurrentPathMax + 1] = {};
  if (index < pathEntryCount) {
    size_t n = 0;
    int component = 0;
    for (const char* p = d.path; *p != 0 && n < CurrentPathMax; ++p) {
      newPath[n++] = *p;
      if (*p == '\\' && component++ == index) break;
    }
    newPath[n] = 0;
  } else {
    char joined[CurrentPathMax + 16] = {};
    char full[128] = {};
    const size_t pathLength = std::strlen(d.path), nameLength = std::strlen(item + 1);
    const bool fits = pathLength + nameLength < sizeof joined;
    if (fits) {
      std::memcpy(joined, d.path, pathLength);
      std::memcpy(joined + pathLength, item + 1, nameLength + 1);
    }
    const bool ok = fits && dosFullPath(joined, full, sizeof full) == DosOk;
    takeResultCode();
    // A directory whose path would not fit the path text is not entered.
    if (!ok || std::strlen(full) + 1 > CurrentPathMax) {
      beep();
      return;
    }
    std::memcpy(newPath, full, std::strlen(full) + 1);
    withTrailingBackslash(newPath, sizeof newPath);
  }
  changePath(d, newPath, false);
}

enum class Outcome { Stay, Chosen, Cancelled };

Outcome enter(FileDialog& d) {
  switch (d.focus) {
    case FocusDrives: {
      char root[4] = {driveLetters[d.drive], ':', '\\', 0};
      if (std::strcmp(root, d.path) == 0) {
        // The same root is listed again (the medium may have changed).
        drawDirectoryLine(d);
        rebuildKeepingScreen(d.path);
        chooseDialogSelection(d, d.chosen);
        drawListRowsOf(d);
      } else {
        changePath(d, root, true);
      }
      return Outcome::Stay;
    }
    case FocusName: return Outcome::Chosen;
    case FocusList:
      if (isFileItem(d.index)) return Outcome::Chosen;
      openFolder(d, d.index);
      return Outcome::Stay;
    case FocusAccept:
      if (d.loadMode || d.chosen[0] != 0) return Outcome::Chosen;
      // An empty field takes the selected file's name; a folder sign never becomes a name.
      if (!isFileItem(d.index)) return Outcome::Stay;
      listingText(d.index, d.chosen, sizeof d.chosen);
      return Outcome::Chosen;
    default: return Outcome::Cancelled;
  }
}

// Keys with a scan code; true when the key acts as Enter.
bool scanKey(FileDialog& d, uint16_t& key) {
  const bool listKeys = d.focus <= FocusList;
  char letter = keyChar(key) == 0 ? charOfScanCode(keyScan(key)) : 0;
  // Alt with a digit of the top row comes with scan codes of its own: 78h for 1 .. 81h for 0.
  if (keyChar(key) == 0 && keyScan(key) >= 0x78 && keyScan(key) <= 0x81)
    letter = keyScan(key) == 0x81 ? '0' : char('1' + keyScan(key) - 0x78);
  if (letter >= '0' && letter <= 'Z' && keyChar(key) == 0) {
    if (d.focus == FocusList) {
      int i = pathEntryCount;
      char text[256];
      while (i < listingCount && (listingText(i, text, sizeof text), uint8_t(text[0]) >= PathItemMark)) ++i;
      while (i < listingCount && (listingText(i, text, sizeof text), uint8_t(text[0]) < uint8_t(letter))) ++i;
      d.index = i;
    }
    return false;
  }
  switch (key) {
    case keyLeft:
      if (d.focus == FocusDrives) d.drive = d.drive > 0 ? d.drive - 1 : lastDriveIndex;
      return false;
    case keyRight:
      if (d.focus == FocusDrives) d.drive = d.drive < lastDriveIndex ? d.drive + 1 : 0;
      return false;
    case keyUp:
      if (!listKeys) return false;
      d.index = d.focus == FocusName ? d.top - 1 : d.index - 1;
      if (d.index < d.top && d.top > 0) --d.top;
      return false;
    case keyDown:
      if (!listKeys) return false;
      d.index = d.focus == FocusName ? d.top + d.rows : d.index + 1;
      if (d.index < listingCount && d.index >= d.top + d.rows && d.rows != listingCount) ++d.top;
      return false;
    case keyPgUp:
      if (!listKeys) return false;
      d.index -= d.rows;
      d.top = std::max(0, d.top - d.rows);
      return false;
    case keyPgDn:
      if (!listKeys) return false;
      d.index += d.rows;
      d.top = std::min(d.top + d.rows, listingCount - d.rows);
      return false;
    case keyHome:
      if (listKeys) d.index = 0;
      return false;
    case keyEnd:
      if (listKeys) d.index = listingCount - 1;
      return false;
    case keyEsc:
      key = keyCancelC;
      d.focus = FocusCancel;
      return false;
    case keyTab:
      d.focus = d.focus == FocusCancel ? FocusDrives : d.focus + 1;
      if (d.loadMode && d.focus == FocusName) d.focus = FocusList;
      return false;
    case keyEnter: return true;
    default: break;
  }
  const char c = char(keyChar(key) & 0xDF);
  if (c == 'C') return false;   // ends the dialog (see the loop)
  return (d.loadMode && c == 'L') || (!d.loadMode && c == 'S');
}

// A left click turned into the key it stands for (0 for none); may set the
// selection and the focus. acts is set when the click acts as Enter.
uint16_t click(FileDialog& d, bool& acts) {
  acts = false;
  const int mx = inputState.mouseX, my = inputState.mouseY;
  int pos = d.index;
  const int bar = clickVScrollBar(pos, listingCount - 1);
  if (bar == -1) {
    d.index = pos;
    return 0;
  }
  if (bar > 0) return uint16_t(bar);
  const Button& accept = DialogButtons[d.acceptButton];
  const Button& cancel = DialogButtons[ButtonCancel];
  if (rectContains(Rect{accept.x1, accept.y1, accept.x2, accept.y2}, mx, my)) return d.loadMode ? keyLoadL : keySaveS;
  if (rectContains(Rect{cancel.x1, cancel.y1, cancel.x2, cancel.y2}, mx, my)) return keyCancelC;
  if (!d.loadMode && rectContains(d.nameField, mx, my)) {
    d.focus = FocusName;
    return 0;
  }
  if (rectContains(d.driveRow, mx, my)) {
    const int offset = mx - d.driveX;
    const int j = offset / d.cellWidth;
    // The 4-pixel gap after a cell and any place past the last cell hit nothing.
    if (j > lastDriveIndex || offset - j * d.cellWidth > d.cellWidth - 5) return 0;
    d.drive = j;
    if (d.focus == FocusDrives) acts = true;
    else d.focus = FocusDrives;
    return 0;
  }
  if (rectContains(Rect{d.box.x1, d.box.firstRowY, d.box.x2, d.box.y2}, mx, my)) {
    const int row = (my - d.box.firstRowY) / lineHeight;
    if (row >= d.rows) return 0;
    d.index = std::min(row + d.top, listingCount - 1);
    if (d.focus == FocusList) acts = d.index == d.previousIndex;
    else d.focus = FocusList;
  }
  return 0;
}

uint16_t run(FileDialog& d, char* name) {
  for (;;) {
    hidePointer();
    drawFocus(d, true);
    showHint(d);
    if (d.focus == FocusList) d.previousIndex = d.index;
    uint16_t key = 0;
    bool clicked = false;
    if (d.focus == FocusName) {
      const Rect hot[4] = {d.driveRow, d.listArea,
                           Rect{DialogButtons[d.acceptButton].x1, DialogButtons[d.acceptButton].y1,
                                DialogButtons[d.acceptButton].x2, DialogButtons[d.acceptButton].y2},
                           Rect{DialogButtons[ButtonCancel].x1, DialogButtons[ButtonCancel].y1,
                                DialogButtons[ButtonCancel].x2, DialogButtons[ButtonCancel].y2}};
      // While typed into, the field takes the look of the focused drive cell.
      key = editField(d.nameX, d.nameY, 22, 23, d.fieldCursor, d.chosen, d.nameWidth, hot, 4);
      uint16_t b = 0;
      int16_t mx = 0, my = 0;
      readMouse(b, mx, my);
      inputState.key = 0;
      inputState.buttons = b;
      inputState.mouseX = mx;
      inputState.mouseY = my;
      clicked = key == 0 && (b & ButtonLeft) != 0;
      if (key == keyTab || key == keyShiftTab || key == keyEsc || key == keyEnter || key == keyF1 || key == keyF9)
        d.index = d.previousIndex;
      if (key == keyEsc) key = keyTab;
      if (key == keyEnter) d.focus = FocusAccept;
      hidePointer();
      drawNameField(d);
    } else {
      waitEvent(true, false);
      key = inputState.key;
      clicked = key == 0 && (inputState.buttons & ButtonLeft) != 0;
    }
    hidePointer();
    drawFocus(d, false);

    bool acts = false;
    const int topBefore = d.top;
    if (clicked) {
      key = click(d, acts);
      // Held on an arrow of the list's bar, the button scrolls on about every three ticks.
      if (key == keyUp || key == keyDown) waitReleaseBriefly();
      else waitRelease();
    }
    if (key != 0 && keyScan(key) != 0 && scanKey(d, key)) acts = true;
    if ((keyChar(key) & 0xDF) == 'C') return keyCancelC;
    clampDialogList(d);
    if (d.top != topBefore) drawListRowsOf(d);
    if (d.focus == FocusList && isFileItem(d.index)) {
      listingText(d.index, d.chosen, sizeof d.chosen);
      if (!d.loadMode) drawNameField(d);
    }
    if (acts) {
      switch (enter(d)) {
        case Outcome::Chosen: {
          char cut[13];
          dialogFileName(d.chosen, cut, sizeof cut);
          std::memcpy(name, cut, std::strlen(cut) + 1);
          return keyEnter;
        }
        case Outcome::Cancelled: return keyEsc;
        case Outcome::Stay: break;
      }
    }
    setVThumb(d.index, listingCount - 2);
  }
}
}  // namespace

void dialogFileName(const char* in, char* out, size_t outSize) {
  if (outSize == 0) return;
  char stem[9] = {}, extension[4] = {};
  const char* dot = std::strchr(in, '.');
  const size_t stemLength = dot != nullptr ? size_t(dot - in) : std::strlen(in);
  std::memcpy(stem, in, std::min<size_t>(stemLength, 8));
  if (dot != nullptr) std::memcpy(extension, dot + 1, std::min<size_t>(strnlen(dot + 1, 3), 3));
  // The reader and writer add ".PCX" themselves, so a typed ".PCX" would be doubled.
  if (std::strcmp(extension, "PCX") == 0) extension[0] = 0;
  if (extension[0] != 0) std::snprintf(out, outSize, "%s.%s", stem, extension);
  else std::snprintf(out, outSize, "%s", stem);
}

void clampDialogList(FileDialog& d) {
  if (d.index < 0) d.index = 0;
  if (d.index >= d.top + d.rows) d.top = listingCount - d.rows;
  if (d.index < d.top) d.top = d.index;
  if (d.index >= listingCount) d.index = listingCount - 1;
  if (d.top < 0) d.top = 0;
}

void chooseDialogSelection(FileDialog& d, const char* name) {
  int firstFile = -1, match = -1;
  for (int i = 0; i < listingCount && match < 0; ++i) {
    char text[256];
    listingText(i, text, sizeof text);
    if (uint8_t(text[0]) >= PathItemMark || text[0] == 0) continue;
    if (firstFile < 0) firstFile = i;
    if (std::strcmp(text, name) == 0) match = i;
  }
  d.index = match >= 0 ? match : firstFile >= 0 ? firstFile : pathEntryCount;
  d.index = std::max(0, std::min(d.index, listingCount - 1));
  // The window follows the same rule as every later move: a selection below the
  // first page comes to the window's top row, or the last page is shown.
  d.top = 0;
  clampDialogList(d);
  d.previousIndex = d.index;
}

uint16_t fileDialog(char* path, char* name, bool loadMode) {
  buildListing(path);
  if (listingCount == 0) return keyEsc;
  FileDialog d;
  d.loadMode = loadMode;
  d.path = path;
  std::snprintf(d.chosen, sizeof d.chosen, "%s", name);
  d.fieldCursor = int(std::strlen(d.chosen));
  d.drive = driveIndexOf(path);

  const VScrollBar savedBar = vScrollBar;
  const RowTextProc savedDrawer = RowTextDrawer;
  RowTextDrawer = drawPlainListText;
  hidePointer();
  layoutFileDialog(d);
  chooseDialogSelection(d, d.chosen);
  // The list's thumb is placed by the loop, after the first event.
  drawFileDialog(d);
  const uint16_t result = run(d, name);
  hidePointer();
  vScrollBar = savedBar;
  RowTextDrawer = savedDrawer;
  setTextColours(20, 21);
  return result;
}
