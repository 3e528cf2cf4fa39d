// The picture view: the blit window in the main screen and full screen, the
// scroll position with its limits, and the full-screen view's palette.
#pragma once
#include <cstdint>

// Blit window 1 as last set up.
struct ViewWindow {
  int x = 0, y = 0;
  int width = 0;   // pixels
  int rows = 0;
};
extern ViewWindow viewWindow;

// Scroll position (picture column and row at the window's top-left corner) and
// for each direction whether it can scroll and its bound B: positions run
// 0..B + 2, so the largest shows the last column or row at the window's edge.
struct ScrollState {
  int col = 0, row = 0;
  bool canScrollX = false, canScrollY = false;
  int boundX = 0, boundY = 0;
};
extern ScrollState viewScroll;

// Picture size as the rest of the program sees it (last column and row).
bool pictureLoaded();
int pictureLastColumn();
int pictureLastRow();

// Rounding of window widths to whole bytes of the picture layout: 3 in CGAMed,
// 0 in MCGA256, 7 otherwise.
int panAlignment();

void setupMainView();
void setupFullView();
void computeScrollState();
void clampScroll();
// Copies the picture into the window at the scroll position (nothing without a picture).
void redrawView();

// The colour of the full-screen view's hint line: the one farthest in brightness
// from the background among the colours the picture is shown with.
int hintColour();
// Switching to the picture's palette and back (nothing in drivers 1 and 2).
void enterPicturePalette();
void leavePicturePalette();
// The entry 2..n (or 2) whose brightness is farthest from entry 0's; palette is
// n + 1 triples.
int pickContrastColour(const uint8_t* palette, int n);
