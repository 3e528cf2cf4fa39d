// The vertical and horizontal scroll bars: drawing, thumbs with saved backgrounds, clicks and drags turned into keys.
#pragma once
#include <cstdint>
#include "screen/rect.h"

// Big enough for the screen image of the largest thumb in any mode.
constexpr int ThumbSaveBytes = 512;

struct VScrollBar {
  Rect upBox, track, downBox;
  int16_t thumbY = -1;     // -1: no thumb on screen, nothing saved
  int16_t travel = 0;      // track.y2 - track.y1 - thumbH - 2 thumbInsetY
  int16_t thumbW = 0, thumbH = 0;
  bool savedValid = false;
  uint8_t saved[ThumbSaveBytes] = {};
};
struct HScrollBar {
  Rect leftBox, track, rightBox;
  int16_t thumbX = -1;     // -1: no thumb on screen, nothing saved
  int16_t travel = 0;      // track.x2 - track.x1 - arrowWidth - 2
  int16_t thumbW = 0, thumbH = 0;
  bool savedValid = false;
  uint8_t saved[ThumbSaveBytes] = {};
};
extern VScrollBar vScrollBar;
extern HScrollBar hScrollBar;

// Puts both bars beside ViewArea (graphics set-up does this after computeLayout on every mode entry).
void placeMainScrollBars();
// Puts the vertical bar right of a list's rectangle, thumb at the top. Callers
// that borrow the bar save vScrollBar first, set thumbY to -1 before drawing and
// put the saved state back when they close.
void placeVScrollBar(int x1, int y1, int x2, int y2);
void drawVScrollBar();
void drawHScrollBar();
// Show position pos of 0..max: the thumb's offset is pos x travel / max, rounded;
// position 0 (or less) at the top, max and beyond at the bottom, also when max <= 0.
void setVThumb(int pos, int max);
void setHThumb(int pos, int max);
// After a left-button press: the key of the part hit (arrows, track above/below or
// left/right of the thumb), the pending key when the bar was not hit, or -1 after
// a thumb drag (pos then holds the new position, offset x max / travel, when the
// mouse moved).
// The position a thumb offset stands for (the inverse of the thumb placement).
int thumbPosition(int offset, int max, int travel);
int clickVScrollBar(int& pos, int max);
int clickHScrollBar(int& pos, int max);
// (n + d div 2) div d in 32 bits; 0 when d = 0.
int16_t divRounded(int32_t n, int32_t d);
