// Layout of a message box from its block: expanded lines, button codes, size and place.
#pragma once
#include "screen/rect.h"
#include "screen/text_table.h"

constexpr int BoxLineMax = 16;

struct BoxLayout {
  char codes[10] = {};          // button codes without "@"
  bool hasBar = false;
  int rows = 0;                 // rows of buttons
  int perRow = 0;               // most buttons in one row
  int buttonCount = 0;
  int lineCount = 0;
  char lines[BoxLineMax][256] = {};
  int width = 0, height = 0;
  int x = 0, y = 0;             // top-left corner
};

// Expands the lines and computes the box; x or y of -1 centre it in WorkArea.
void layoutBox(int x, int y, MessageBlock block, BoxLayout& box);
// Centred x and y of a box of the given size.
int centredBoxX(int width);
int centredBoxY(int height);
// (screen width) div 16.
int boxMargin();
