// The BIOS keyboard buffer and shift state (interrupt 16h functions 0, 1 and 2).
#include "platform/keyboard/keyboard.h"

#include "platform/host/host.h"

namespace {

// The BIOS buffer holds 16 words of which one always stays free, hence 15 keys.
constexpr int BufferSlots = 16;

struct Entry {
  uint16_t code = 0;
  uint8_t shift = 0;   // shift state when the key went down
};

Entry buffer[BufferSlots] = {};
int head = 0;
int tail = 0;
uint8_t shiftState = 0;
// After function 0 the shift state reads as it was when that key was pressed,
// until the host reports a change: a program that checks Ctrl+Alt right after
// reading the key must see the keys that were held with it, not a later release.
bool shiftOverride = false;
uint8_t overrideState = 0;

bool empty() { return head == tail; }

}  // namespace

void keyboardPushWithShift(uint16_t code, uint8_t shift) {
  int next = (tail + 1) % BufferSlots;
  if (next == head) return;   // full: the BIOS drops the key
  buffer[tail] = Entry{code, shift};
  tail = next;
}

void keyboardPush(uint16_t code) { keyboardPushWithShift(code, shiftState); }

uint8_t keyboardHostShiftState() { return shiftState; }

void keyboardSetShiftState(uint8_t state) {
  shiftState = state;
  shiftOverride = false;
}

void keyboardClear() {
  head = tail = 0;
  shiftState = 0;
  shiftOverride = false;
  overrideState = 0;
}

bool keyboardEmpty() { return empty(); }

uint16_t biosReadKey() {
  // Without a host nothing could ever arrive; answering 0 keeps a headless
  // caller (a unit test) from hanging.
  while (empty()) {
    if (!hostActive()) return 0;
    hostPoll(PollKind::Keyboard);
  }
  Entry e = buffer[head];
  head = (head + 1) % BufferSlots;
  shiftOverride = true;
  overrideState = e.shift;
  return e.code;
}

bool biosKeyReady(uint16_t& code) {
  if (empty()) hostPoll(PollKind::Keyboard);
  if (empty()) return false;
  code = buffer[head].code;
  return true;
}

uint8_t biosShiftState() { return shiftOverride ? overrideState : shiftState; }
