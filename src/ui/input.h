// Keyboard and mouse input: key codes, the event wait, mouse driver calls, release waits, tick timer, beep.
#pragma once
#include <cstdint>
#include <string_view>
#include "screen/rect.h"

// Key codes: scan code x 256 + character; keys without a character have low
// byte 0; 0 is no key. A key read with Ctrl and Alt both down has bit 15 set.
constexpr uint16_t keyNone = 0x0000;
constexpr uint16_t keyEsc = 0x011B;
constexpr uint16_t keyEnter = 0x1C0D;
constexpr uint16_t keyTab = 0x0F09;
constexpr uint16_t keyShiftTab = 0x0F00;
constexpr uint16_t keyF1 = 0x3B00;
constexpr uint16_t keyF5 = 0x3F00;
constexpr uint16_t keyF9 = 0x4300;
constexpr uint16_t keyF10 = 0x4400;
constexpr uint16_t keyAltF = 0x2100;
constexpr uint16_t keyAltC = 0x2E00;
constexpr uint16_t keyAltV = 0x2F00;
constexpr uint16_t keyCancelC = 0x2E43;    // C as the Cancel button's key
constexpr uint16_t keyContinueO = 0x184F;  // O as the Continue button's key
constexpr uint16_t keyHome = 0x4700;
constexpr uint16_t keyUp = 0x4800;
constexpr uint16_t keyPgUp = 0x4900;
constexpr uint16_t keyLeft = 0x4B00;
constexpr uint16_t keyRight = 0x4D00;
constexpr uint16_t keyEnd = 0x4F00;
constexpr uint16_t keyDown = 0x5000;
constexpr uint16_t keyPgDn = 0x5100;
constexpr uint16_t keyInsert = 0x5200;
constexpr uint16_t keyDelete = 0x5300;
constexpr uint16_t keyCtrlLeft = 0x7300;
constexpr uint16_t keyCtrlRight = 0x7400;
constexpr uint16_t keyCtrlPgDn = 0x7600;
constexpr uint16_t keyCtrlPgUp = 0x8400;
constexpr uint16_t keyCtrlAltFlag = 0x8000;

inline uint8_t keyChar(uint16_t key) { return static_cast<uint8_t>(key & 0xFF); }
inline uint8_t keyScan(uint16_t key) { return static_cast<uint8_t>(key >> 8); }
inline bool isBackspace(uint16_t key) { return keyChar(key) == 8; }

// KeyOfChar: the key code of "0".."9" and "A".."Z" (US layout scan code x 256 +
// character), indexed from "0"; ":".."@" have none (0).
constexpr int KeyOfCharFirst = '0';
constexpr int KeyOfCharCount = 'Z' - '0' + 1;
extern const uint16_t KeyOfChar[KeyOfCharCount];
// The key code of a character (lower case counts as upper case); 0 for no key.
uint16_t keyOfChar(char c);
// The other direction: the upper-case character whose key has this scan code, 0 if none.
char charOfScanCode(uint8_t scan);
// Key of a hotkey text: the character after the first "~", upper-cased, through
// KeyOfChar; scanOnly clears the character byte (Alt+letter). 0 without "~".
uint16_t hotkeyKey(std::string_view text, bool scanOnly);

// KeyList: a 16-bit count n, then n key codes. False for n <= 0.
using KeyList = const uint16_t*;
bool keyInList(uint16_t key, KeyList list);

struct InputState {
  uint16_t key = 0;        // key of the last wait, 0 when a mouse button ended it
  uint16_t buttons = 0;    // bit 0 left, bit 1 right, bit 2 middle
  int16_t mouseX = -1;     // screen pixels; -1, -1 until the first reading
  int16_t mouseY = -1;
  bool mousePresent = false;
  bool halveX = false;     // the driver reports x on a 640-pixel scale in this mode
  bool pointerShown = false;
  int16_t motionOriginX = 0;
  int16_t motionOriginY = 0;
};
extern InputState inputState;

enum : uint16_t { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };

// Mouse driver calls; each does nothing without a driver.
void initInput();
bool mouseDriverPresent();
void resetMouse();        // also sets halveX from the current mode's metrics
void showPointer();       // show and hide do not nest
void hidePointer();
void readMouse(uint16_t& buttons, int16_t& x, int16_t& y);
void setMousePos(int x, int y);

struct PointerShape {
  int16_t hotX = 0, hotY = 0;
  uint16_t screenMask[16] = {};
  uint16_t cursorMask[16] = {};
};
// The program's own arrow for the CGA modes (driver 1, mode 4 or lower).
extern const PointerShape CgaPointer;
void setPointerShape(const PointerShape& shape);
void setMotionOrigin(int x, int y);
// Raw driver movement since the origin; re-centres the pointer at (99, 99) after a move.
void readMotion(uint16_t& buttons, int16_t& dx, int16_t& dy);

// Keyboard.
uint16_t readKeyNoWait();   // 0 when the buffer is empty
bool shiftHeld();

// Events: polls until a key or a mouse button; results in inputState.
void waitEvent(bool showPointerWhileWaiting, bool waitForRelease);
void waitRelease();
// Until no button is down or about 3 ticks have passed (the repeat pace of held buttons).
void waitReleaseBriefly();
bool mouseIn(int x1, int y1, int x2, int y2);
inline bool mouseIn(const Rect& r) { return mouseIn(r.x1, r.y1, r.x2, r.y2); }
// As mouseIn with the left and top edges 16 pixels further out.
bool mouseNear(const Rect& r);
// Key of the main button under the mouse, 0 if none; whether key is a main button's key.
uint16_t mainButtonKey();
bool isMainButtonKey(uint16_t key);

// Tick timer over the BIOS counter (18.2 a second, wrapping at midnight).
uint32_t ticksNow();
void startTimer();
uint32_t elapsedTicks();
uint32_t ticksBetween(uint32_t start, uint32_t now);   // with the midnight wrap

// Warning beep for refused keys.
void beep();
