// The state of one run of manual clip, shared by its event loop and its movement rules.
#pragma once
#include <cstdint>

#include "clip/clip.h"
#include "clip/clip_draw.h"
#include "files/listing.h"
#include "pcx/clip_file.h"
#include "platform/graphics/graphics.h"

struct ManualClip {
  int px = 0, py = 0;            // the crosshair P, and the fixed corner while dragging
  int mx = 0, my = 0;            // the moving corner M
  bool dragging = false;
  bool marked = false;           // a rectangle was fixed or recalled
  ClipRecord current;            // the rectangle marked or recalled last
  int recall = 0;                // 1-based table entry recalled with Tab, 0 for none
  bool markShown = false;        // the marked rectangle is on the view ...
  uint16_t markPattern = 0;      // ... drawn in this pattern
  Blink blink;
  int hintShown = -1;            // item of the hints on the message line, -1 none
  int sizeLeft = -1;             // left edge of the size text in the title bar, -1 none
  uint16_t lastButtons = 0;
  int16_t mouseX = 0, mouseY = 0;   // the pointer when manual clip began
  ClipTable atStart;
  char pathAtStart[CurrentPathMax + 1] = {};
  LineSettings savedLine;
  MainRedraw redrawMain = nullptr;
};

// One event of the wait: the key (0 for none), the buttons and the mouse motion.
struct ClipEvent {
  uint16_t key = 0;
  uint16_t buttons = 0;
  int16_t dx = 0, dy = 0;
};

PictureRect dragRect(const ManualClip& s);
// Step 7 of an event: the point moved by the mouse and the keys, clamped to the
// picture, the view following it, the size text while dragging.
void moveByEvent(ManualClip& s, const ClipEvent& e);
// The scroll position that keeps picture point (x, y) in view (only in directions
// that can scroll; not clamped).
void followPoint(int x, int y);
// "WxH" of the rectangle between P and M; out holds at least 24 bytes.
void formatClipSize(const ManualClip& s, char* out);
// The view drawn again at the scroll position with the marked rectangle on it
// (when one is marked and no drag is under way).
void redrawManualView(ManualClip& s);
