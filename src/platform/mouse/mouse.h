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
// What the display needs to draw the pointer.
struct PointerView {
  bool visible = false; int x = 0, y = 0; int hotX = 0, hotY = 0;
  uint16_t screenMask[16] = {}; uint16_t cursorMask[16] = {};
};
PointerView mousePointerView();
// Called on every mode set: the driver's range follows the screen.
void mouseModeChanged();
