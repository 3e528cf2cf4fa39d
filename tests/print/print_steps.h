// A user at the keyboard and mouse for the print job's and dialogs' tests:
// planned steps, each done when the program next polls the keyboard with
// nothing pending (as the script runner does).
#pragma once
#include <deque>
#include <functional>

#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "screen/layout.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/message_box.h"

namespace printsteps {

// Keys as typed: o, c, p (lower case), Esc.
constexpr uint16_t KeyO = 0x186F, KeyC = 0x2E63, KeyP = 0x1970, EscKey = 0x011B;

// A step with only `check` just looks; press > 0 presses the left button on
// that BoxButtons position, at (x, y) otherwise when pressAt is set.
struct Step {
  uint16_t key = 0;
  int boxButton = 0;
  bool release = false;
  std::function<void()> check;
  bool pressAt = false;
  int x = 0, y = 0;
};

inline std::deque<Step>& steps() {
  static std::deque<Step> s;
  return s;
}
inline int& dryPolls() {   // polls after the steps ran out
  static int n = 0;
  return n;
}

inline void pressOn(int position) {
  const Button& b = DialogButtons[BoxButtons[position]];
  mouseHostMove((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
  mouseHostButtons(ButtonLeft);
}

inline void poll(PollKind kind) {
  // A wait for the button's release reads only the mouse: a planned release is done there.
  if (kind == PollKind::Mouse && !steps().empty() && steps().front().release && !steps().front().key) {
    steps().pop_front();
    mouseHostButtons(0);
    return;
  }
  if (kind != PollKind::Keyboard || !keyboardEmpty()) return;
  if (steps().empty()) {
    // Nothing more planned: answer every box with Cancel, then Continue, so the job ends.
    mouseHostButtons(0);
    keyboardPush(++dryPolls() % 2 ? 0x2E63 : 0x186F);
    return;
  }
  Step s = steps().front();
  steps().pop_front();
  if (s.key) keyboardPush(s.key);
  if (s.boxButton) pressOn(s.boxButton);
  if (s.pressAt) {
    mouseHostMove(s.x, s.y);
    mouseHostButtons(ButtonLeft);
  }
  if (s.release) mouseHostButtons(0);
  if (s.check) s.check();
}
inline const HostOps Host = {"steps", [] { return true; }, poll, [](int, int) {}, nullptr, [] {}};

inline Step key(uint16_t k) { return Step{k, 0, false, {}}; }
inline Step press(int position) { return Step{0, position, false, {}}; }
inline Step pressAt(int x, int y) {
  Step s;
  s.pressAt = true;
  s.x = x;
  s.y = y;
  return s;
}
inline Step release() { return Step{0, 0, true, {}}; }
inline Step look(std::function<void()> f) { return Step{0, 0, false, std::move(f)}; }
inline void idle(int polls) {
  for (int i = 0; i < polls; ++i) steps().push_back(Step{});
}
inline void reset() {
  steps().clear();
  dryPolls() = 0;
}

}  // namespace printsteps
