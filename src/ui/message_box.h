// Message boxes: questions, notices and error boxes from the message blocks, with progress bars and path shortening.
#pragma once
#include <cstdint>
#include "screen/rect.h"
#include "screen/text_table.h"

// Buttons of the box last drawn: BoxButtons[1..9] hold DialogButtons indexes in
// the order of the codes, -1 where there is none; entry 0 is unused.
constexpr int BoxButtonMax = 9;
extern int8_t BoxButtons[BoxButtonMax + 1];
// The progress bar of the last box that had one.
extern Rect ProgressBar;

// Draws the block's box at (x, y) (-1: centred in WorkArea on that axis). Without
// wait returns 0 at once and leaves the box on screen. With wait returns the
// answer: low byte the upper-case hotkey character of the chosen button (typed
// letter in either case, a click on a button, or Esc for the second button).
uint16_t messageBox(int x, int y, MessageBlock block, bool wait);
// When ErrorText is not empty: the box over the screen, waiting, with the screen
// under it and the button tables put back afterwards. 0 and nothing shown otherwise.
uint16_t showErrorBox(int x, int y, MessageBlock block);
// Shows that item i of n (from 0) is done; the bar only grows.
void progressBar(int i, int n);
// For a caller that redraws the screen under a box and draws the box's bar again
// itself: the next progressBar fills from the start.
void forgetProgressFill();
// Shortens the first path in text (C:\A\B\C\ -> C:\...\B\C\ -> C:\...\C\ ...)
// until it is at most maxWidth pixels wide or no directory is left. text holds
// at most 255 characters and is NUL-terminated.
void shortenPath(char* text, int maxWidth);

// Expands the placeholders of one line in the order ^E ^I ^D ^F ^P ^O ^R (first
// occurrence each; a value may bring in a later placeholder). out holds 256 bytes.
void expandPlaceholders(const char* line, char* out);
