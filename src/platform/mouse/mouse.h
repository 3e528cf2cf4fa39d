// The mouse driver (interrupt 33h), functions 0, 1, 2, 3, 4 and 9. Positions are
// in driver coordinates: 640-pixel scale horizontally in the 320-pixel modes.
#pragma once
#include <cstdint>

struct MouseRegs { uint16_t ax = 0, bx = 0, cx = 0, dx = 0; const uint16_t* shape = nullptr; };

// Install or remove the driver (machine setting mouse=yes|no). When removed the
// interrupt 33h vector is 0:0.
void mouseInstall(bool present);
bool mouseInstalled();
// Interrupt 33h. fn 0: ax=FFFFh bx=buttons when present; 1 show; 2 hide;
// 3: bx buttons, cx x, dx y; 4: set position cx, dx; 9: bx, cx hot spot and
// shape = 32 words (screen mask, cursor mask).
void int33(MouseRegs& r);

// Host side: position in screen pixels of the current mode, button bits (1 left, 2 right, 4 middle).
void mouseHostMove(int screenX, int screenY);
void mouseHostButtons(uint16_t buttons);
// Position as a fraction (0 <= f < 1) of the screen's width and height: the
// window uses it so that the driver keeps its full 640-point resolution in the
// 320-pixel modes.
void mouseHostMoveToFraction(double fx, double fy);
// A position the program set (function 4 or a reset) that the host should
// show by moving its own pointer there: the centre of that driver point as a
// fraction of the screen. Returns false when nothing was set since the last call.
bool mouseTakeWarp(double& fx, double& fy);
// Buttons as the host last reported them (without the ones held for an unseen click).
uint16_t mouseHostButtonState();
// What the display needs to draw the pointer.
struct PointerView {
  bool visible = false; int x = 0, y = 0; int hotX = 0, hotY = 0;
  uint16_t screenMask[16] = {}; uint16_t cursorMask[16] = {};
};
PointerView mousePointerView();
// Driver coordinates of the pointer, and the largest coordinates of the current mode.
void mouseDriverPosition(int& x, int& y);
void mouseDriverRange(int& maxX, int& maxY);
// Called on every mode set: the driver's range follows the screen.
void mouseModeChanged();
