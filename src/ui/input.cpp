// Mouse driver calls, keyboard reads, the event wait and the release waits.
#include "ui/input.h"

#include "platform/dos/dos.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"

InputState inputState;

// An arrow eight pixels wide; in the four-colour mode each pixel takes two mask bits.
const PointerShape CgaPointer = {
    -1,
    -1,
    {0x0FFF, 0x03FF, 0x00FF, 0x003F, 0x000F, 0x0003, 0x0000, 0x0000, 0x000F, 0x0C0F, 0xFF03, 0xFF03,
     0xFFC3, 0xFFFF, 0xFFFF, 0xFFFF},
    {0x0000, 0x3000, 0x3C00, 0x3F00, 0x3FC0, 0x3FF0, 0x3FFC, 0x3F00, 0x30C0, 0x00C0, 0x0030, 0x0030,
     0x0000, 0x0000, 0x0000, 0x0000},
};

namespace {

MouseRegs call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  MouseRegs r;
  r.ax = function;
  r.cx = cx;
  r.dx = dx;
  int33(r);
  return r;
}

}  // namespace

bool mouseDriverPresent() {
  const uint8_t* handler = dosGetVector(0x33);
  return handler != nullptr && handler[0] != 0xCF;  // 0xCF: IRET, a vector with nothing behind it
}

void initInput() {
  inputState = InputState{};
  inputState.mousePresent = mouseDriverPresent();
  inputState.halveX = mouseHalveX;  // right even when called with a mode already entered
}

void resetMouse() {
  inputState.halveX = mouseHalveX;
  if (!inputState.mousePresent) return;
  call(0);
  // The reset hides the pointer; without this the next show would be skipped.
  inputState.pointerShown = false;
}

void showPointer() {
  if (!inputState.mousePresent || inputState.pointerShown) return;
  call(1);
  inputState.pointerShown = true;
}

void hidePointer() {
  if (!inputState.mousePresent || !inputState.pointerShown) return;
  call(2);
  inputState.pointerShown = false;
}

void readMouse(uint16_t& buttons, int16_t& x, int16_t& y) {
  if (!inputState.mousePresent) return;
  const MouseRegs r = call(3);
  buttons = r.bx;
  x = static_cast<int16_t>(inputState.halveX ? static_cast<int16_t>(r.cx) / 2 : static_cast<int16_t>(r.cx));
  y = static_cast<int16_t>(r.dx);
}

void setMousePos(int x, int y) {
  if (!inputState.mousePresent) return;
  call(4, static_cast<uint16_t>(inputState.halveX ? x * 2 : x), static_cast<uint16_t>(y));
}

void setPointerShape(const PointerShape& shape) {
  if (!inputState.mousePresent) return;
  uint16_t words[32];
  for (int i = 0; i < 16; ++i) {
    words[i] = shape.screenMask[i];
    words[16 + i] = shape.cursorMask[i];
  }
  MouseRegs r;
  r.ax = 9;
  r.bx = static_cast<uint16_t>(shape.hotX);
  r.cx = static_cast<uint16_t>(shape.hotY);
  r.shape = words;
  int33(r);
}

void setMotionOrigin(int x, int y) {
  inputState.motionOriginX = static_cast<int16_t>(x);
  inputState.motionOriginY = static_cast<int16_t>(y);
}

void readMotion(uint16_t& buttons, int16_t& dx, int16_t& dy) {
  if (!inputState.mousePresent) return;
  MouseRegs r = call(3);
  buttons = r.bx;
  dx = static_cast<int16_t>(static_cast<int16_t>(r.cx) - inputState.motionOriginX);
  dy = static_cast<int16_t>(static_cast<int16_t>(r.dx) - inputState.motionOriginY);
  setMotionOrigin(static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx));
  if (dx != 0 || dy != 0) {
    // Re-centring keeps the pointer away from the screen edges, where motion would stop.
    call(4, 99, 99);
    r = call(3);
    setMotionOrigin(static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx));
  }
}

uint16_t readKeyNoWait() {
  uint16_t code = 0;
  if (!biosKeyReady(code)) return 0;
  code = biosReadKey();
  const uint8_t shift = biosShiftState();
  if ((shift & ShiftCtrl) && (shift & ShiftAlt)) code |= keyCtrlAltFlag;
  return code;
}

bool shiftHeld() { return (biosShiftState() & (ShiftRight | ShiftLeft)) != 0; }

void waitEvent(bool showPointerWhileWaiting, bool waitForRelease) {
  if (showPointerWhileWaiting) showPointer();
  do {
    inputState.key = readKeyNoWait();
    readMouse(inputState.buttons, inputState.mouseX, inputState.mouseY);
  } while (inputState.key == 0 && inputState.buttons == 0);
  if (waitForRelease) waitRelease();
  if (showPointerWhileWaiting) hidePointer();
}

// The release waits read into their own variables, so the buttons and position
// that ended the last wait stay in inputState for the caller.
void waitRelease() {
  uint16_t buttons = 0;
  int16_t x = 0, y = 0;
  do {
    buttons = 0;
    readMouse(buttons, x, y);
  } while (buttons != 0);
}

void waitReleaseBriefly() {
  // Its own start, so a caller's timer (a blinking cursor) is not disturbed.
  const uint32_t start = ticksNow();
  uint16_t buttons = 0;
  int16_t x = 0, y = 0;
  do {
    buttons = 0;
    readMouse(buttons, x, y);
  } while (buttons != 0 && ticksBetween(start, ticksNow()) <= 2);
}

bool mouseIn(int x1, int y1, int x2, int y2) {
  return x1 <= inputState.mouseX && inputState.mouseX <= x2 && y1 <= inputState.mouseY &&
         inputState.mouseY <= y2;
}

bool mouseNear(const Rect& r) { return mouseIn(r.x1 - 16, r.y1 - 16, r.x2, r.y2); }

uint16_t mainButtonKey() {
  for (int i = 1; i <= MainButtonCount; ++i) {
    const Button& b = MainButtons[i];
    if (mouseIn(b.x1, b.y1, b.x2, b.y2)) return b.key;
  }
  return 0;
}

bool isMainButtonKey(uint16_t key) {
  if (key == 0) return false;
  for (int i = 1; i <= MainButtonCount; ++i)
    if (MainButtons[i].key == key) return true;
  return false;
}
