// Test set-up for the toolkit: the emulated PC in a chosen video mode, a scripted mouse host, and screen reading.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/timer/timer.h"
#include "platform/video/adapter.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/input.h"

namespace uitest {

// One step of the scripted mouse: applied on a mouse poll, in order.
struct MouseStep {
  int x = 0, y = 0;
  uint16_t buttons = 0;
  uint32_t ticks = 0;  // timer ticks that pass before this reading
};

struct Tone {
  int hz = 0, ms = 0;
};

inline std::deque<MouseStep>& mouseSteps() {
  static std::deque<MouseStep> steps;
  return steps;
}
inline std::vector<Tone>& tones() {
  static std::vector<Tone> t;
  return t;
}

inline void testPoll(PollKind kind) {
  if (kind != PollKind::Mouse || mouseSteps().empty()) return;
  const MouseStep s = mouseSteps().front();
  mouseSteps().pop_front();
  if (s.ticks != 0) timerAdvance(s.ticks);
  mouseHostMove(s.x, s.y);
  mouseHostButtons(s.buttons);
}
inline bool testStart() { return true; }
inline void testTone(int hz, int ms) { tones().push_back(Tone{hz, ms}); }
inline void testStop() {}
inline const HostOps TestHost = {"test", testStart, testPoll, testTone, nullptr, testStop};

// Enters mode index (0..10) on a VGA with or without a mouse and lays out the screen.
inline void enterMode(int modeIndex, bool mouse = true) {
  static bool once = [] {
    heapInit(16u << 20);
    videoReset(AdapterConfig{});
    initVideoDrivers();
    registerGraphics();
    buildStartPalettes();
    return true;
  }();
  (void)once;
  if (graphicsActive()) CloseGraph();
  mouseInstall(mouse);
  initInput();
  hostSetOps(&TestHost);
  mouseSteps().clear();
  tones().clear();
  keyboardClear();
  keyboardSetShiftState(0);
  ASSERT_TRUE(enterVideoMode(modeIndex)) << "mode " << modeIndex;
  computeLayout();
  resetMouse();
}

inline const char* modeName(int index) {
  static const char* names[] = {"CGAMed", "CGAHigh", "EGALow", "EGAMed", "EGAHigh", "MCGAHigh",
                                "MCGA256", "VGALow", "VGAMed1", "VGAMed2", "VGAHigh"};
  return names[index];
}

// A rectangle of the screen as colour numbers, for comparing before and after.
inline std::vector<int> grab(int x1, int y1, int x2, int y2) {
  std::vector<int> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(GetPixel(x, y));
  return out;
}

inline void clearScreen(int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(0, 0, maxX, maxY);
}

// Bounding box of pixels that differ from background inside a search rectangle.
inline Rect inkBox(int background, int x1, int y1, int x2, int y2) {
  Rect r{32767, 32767, -1, -1};
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (GetPixel(x, y) != background) {
        if (x < r.x1) r.x1 = static_cast<int16_t>(x);
        if (y < r.y1) r.y1 = static_cast<int16_t>(y);
        if (x > r.x2) r.x2 = static_cast<int16_t>(x);
        if (y > r.y2) r.y2 = static_cast<int16_t>(y);
      }
  return r;
}

// Bounding box of pixels of one colour inside a search rectangle (empty: x1 > x2).
inline Rect inkBoxOf(int colour, int x1, int y1, int x2, int y2) {
  Rect r{32767, 32767, -1, -1};
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (GetPixel(x, y) == colour) {
        if (x < r.x1) r.x1 = static_cast<int16_t>(x);
        if (y < r.y1) r.y1 = static_cast<int16_t>(y);
        if (x > r.x2) r.x2 = static_cast<int16_t>(x);
        if (y > r.y2) r.y2 = static_cast<int16_t>(y);
      }
  return r;
}

// A key press followed by its release, as the scripted mouse sees it.
inline void queueClick(int x, int y) {
  mouseSteps().push_back(MouseStep{x, y, ButtonLeft});
  mouseSteps().push_back(MouseStep{x, y, 0});
}

}  // namespace uitest
