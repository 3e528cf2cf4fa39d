// The mouse driver behind interrupt 33h: position, buttons, the show/hide
// counter and the pointer shape. The host reports the physical mouse; the
// display draws the pointer from mousePointerView, never into video memory.
#include "platform/mouse/mouse.h"

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/host/host.h"
#include "platform/mouse/mouse_arrow.h"
#include "platform/video/adapter.h"

namespace {

// What a program finds at the 33h vector: STI, IRET. Its first byte must not
// be an IRET, which programs take for "no driver here".
constexpr uint8_t DriverEntry[2] = {0xFB, 0xCF};

struct Driver {
  bool installed = false;
  int mode = -1;            // hardware mode the range was set for
  int scaleX = 1;           // driver points per screen pixel horizontally
  int maxX = 639, maxY = 199;
  int x = 320, y = 100;
  uint16_t buttons = 0;     // as the host reports them
  uint16_t unseen = 0;      // pressed since the last read: held down until read once
  int showCounter = -1;     // 0 shows the pointer; show never raises it above 0
  int hotX = 0, hotY = 0;
  uint16_t screenMask[16] = {};
  uint16_t cursorMask[16] = {};
  bool warpPending = false;
};

Driver drv;

void defaultShape() {
  drv.hotX = 0;
  drv.hotY = 0;
  std::memcpy(drv.screenMask, DefaultArrowScreenMask, sizeof drv.screenMask);
  std::memcpy(drv.cursorMask, DefaultArrowCursorMask, sizeof drv.cursorMask);
}

int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Screen size of a hardware mode; text mode counts as the 640 x 200 range the
// driver uses there.
void modeRange(int mode, int& width, int& height) {
  switch (mode) {
    case HwCga320x4: case HwEga320x16: case HwMcga256: width = 320; height = 200; break;
    case HwEga640x350: width = 640; height = 350; break;
    case HwMono640x480: case HwVga640x480: width = 640; height = 480; break;
    default: width = 640; height = 200; break;
  }
}

void applyMode(int mode) {
  int width = 0, height = 0;
  modeRange(mode, width, height);
  drv.mode = mode;
  drv.scaleX = width == 320 ? 2 : 1;
  drv.maxX = width * drv.scaleX - 1;
  drv.maxY = height - 1;
  drv.x = clampInt(drv.x, 0, drv.maxX);
  drv.y = clampInt(drv.y, 0, drv.maxY);
}

// A mode set nobody told the driver about is noticed on the next call.
void syncMode() {
  int mode = biosGetMode();
  if (mode != drv.mode) mouseModeChanged();
}

void moveTo(int x, int y) {
  drv.x = clampInt(x, 0, drv.maxX);
  drv.y = clampInt(y, 0, drv.maxY);
}

void reset() {
  applyMode(biosGetMode());
  moveTo((drv.maxX + 1) / 2, (drv.maxY + 1) / 2);
  drv.showCounter = -1;
  defaultShape();
  drv.warpPending = true;
}

}  // namespace

void mouseInstall(bool present) {
  drv = Driver{};
  drv.installed = present;
  defaultShape();
  dosSetVector(0x33, present ? DriverEntry : nullptr);
}

bool mouseInstalled() { return drv.installed; }

void int33(MouseRegs& r) {
  if (!drv.installed) {
    if (r.ax == 0) r.bx = 0;   // reset reports "no driver"
    return;
  }
  syncMode();
  switch (r.ax) {
    case 0:
      reset();
      r.ax = 0xFFFF;
      r.bx = 3;
      break;
    case 1:
      if (drv.showCounter < 0) ++drv.showCounter;
      break;
    case 2:
      --drv.showCounter;
      break;
    case 3:
      hostPoll(PollKind::Mouse);
      syncMode();
      r.bx = static_cast<uint16_t>(drv.buttons | drv.unseen);
      drv.unseen = 0;
      r.cx = static_cast<uint16_t>(drv.x);
      r.dx = static_cast<uint16_t>(drv.y);
      break;
    case 4:
      moveTo(static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx));
      drv.warpPending = true;
      break;
    case 9:
      drv.hotX = static_cast<int16_t>(r.bx);
      drv.hotY = static_cast<int16_t>(r.cx);
      if (r.shape) {
        std::memcpy(drv.screenMask, r.shape, sizeof drv.screenMask);
        std::memcpy(drv.cursorMask, r.shape + 16, sizeof drv.cursorMask);
      }
      break;
    default:
      break;
  }
}

void mouseHostMove(int screenX, int screenY) {
  syncMode();
  moveTo(screenX * drv.scaleX, screenY);
}

void mouseHostMoveToFraction(double fx, double fy) {
  syncMode();
  moveTo(static_cast<int>(fx * (drv.maxX + 1)), static_cast<int>(fy * (drv.maxY + 1)));
}

void mouseHostButtons(uint16_t buttons) {
  buttons &= 7;
  drv.unseen = static_cast<uint16_t>(drv.unseen | (buttons & ~drv.buttons));
  drv.buttons = buttons;
}

uint16_t mouseHostButtonState() { return drv.buttons; }

bool mouseTakeWarp(double& fx, double& fy) {
  if (!drv.warpPending) return false;
  drv.warpPending = false;
  fx = (drv.x + 0.5) / (drv.maxX + 1);
  fy = (drv.y + 0.5) / (drv.maxY + 1);
  return true;
}

PointerView mousePointerView() {
  PointerView v;
  if (!drv.installed) return v;
  syncMode();
  v.visible = drv.showCounter == 0;
  v.x = drv.x / drv.scaleX;
  v.y = drv.y;
  v.hotX = drv.hotX;
  v.hotY = drv.hotY;
  std::memcpy(v.screenMask, drv.screenMask, sizeof v.screenMask);
  std::memcpy(v.cursorMask, drv.cursorMask, sizeof v.cursorMask);
  return v;
}

void mouseDriverPosition(int& x, int& y) {
  x = drv.x;
  y = drv.y;
}

void mouseDriverRange(int& maxX, int& maxY) {
  syncMode();
  maxX = drv.maxX;
  maxY = drv.maxY;
}

void mouseModeChanged() {
  // As a driver watching the mode set: new range, pointer centred and hidden.
  applyMode(biosGetMode());
  moveTo((drv.maxX + 1) / 2, (drv.maxY + 1) / 2);
  drv.showCounter = -1;
}
