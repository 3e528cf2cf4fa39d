// The load and save dialog's state and geometry, shared by its drawing and its event loop.
#pragma once
#include <cstddef>
#include <cstdint>

#include "screen/rect.h"
#include "ui/choice_list.h"
#include "ui/edit_field.h"

enum : int { FocusDrives = 1, FocusName = 2, FocusList = 3, FocusAccept = 4, FocusCancel = 5 };

struct FileDialog {
  bool loadMode = true;
  char* path = nullptr;                 // currentPath
  char chosen[EditFieldMax + 1] = {};   // the name being chosen (the field's text in save mode)
  int focus = FocusDrives;
  int drive = 0;
  int index = 0, top = 0, rows = 1, previousIndex = 0;
  int fieldCursor = 0;
  // Geometry.
  int left = 0;
  int driveY = 0, driveX = 0, cellWidth = 0;
  int nameY = 0, nameX = 0, nameWidth = 0;
  int dirY = 0;
  ListBox box;
  RowStyle style;
  Rect driveRow, nameField, listArea;
  int acceptButton = 0;                 // index into DialogButtons
};

void layoutFileDialog(FileDialog& d);
void drawFileDialog(FileDialog& d);
void drawDirectoryLine(const FileDialog& d);
void drawListRowsOf(const FileDialog& d);
void drawDriveCell(const FileDialog& d, int j, bool lit);
void drawNameField(const FileDialog& d);
// The list item's row, lit or plain, when it is on screen.
void drawListItem(const FileDialog& d, int item, bool lit);
// Draws (lit) or undraws the focused element's highlight.
void drawFocus(const FileDialog& d, bool lit);
// Item text of the listing (empty past the end); first byte tells folders (>= 127) from files.
const char* listingText(int index, char* buffer, int size);
// The selection on opening and after a change of directory: the item equal to
// name, else the first file, else the first sub-directory; list top from 0.
void chooseDialogSelection(FileDialog& d, const char* name);
// Keeps the list index and the list top inside the listing and the window.
void clampDialogList(FileDialog& d);
// The chosen name as the reader and writer take it: at most 8 characters and an
// optional extension of at most 3 (a DOS name), without a ".PCX" they add anyway.
void dialogFileName(const char* in, char* out, size_t outSize);
