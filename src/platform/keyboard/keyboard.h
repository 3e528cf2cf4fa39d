// The BIOS keyboard (interrupt 16h): a buffer of key codes and the shift state.
// Key code = scan code * 256 + character.
#pragma once
#include <cstdint>

enum : uint8_t {
  ShiftRight = 0x01, ShiftLeft = 0x02, ShiftCtrl = 0x04, ShiftAlt = 0x08,
  ShiftScroll = 0x10, ShiftNum = 0x20, ShiftCaps = 0x40, ShiftInsert = 0x80,
};

// Function 0: waits for a key and removes it (the host runs while waiting).
uint16_t biosReadKey();
// Function 1: true and the code of the next key, left in the buffer, when one waits.
// With nothing waiting the host gets a chance to deliver input first.
bool biosKeyReady(uint16_t& code);
// Function 2: shift-state byte.
uint8_t biosShiftState();

// Host side: queue a key (dropped when the 15-key buffer is full) and set the shift state.
void keyboardPush(uint16_t code);
// Queue a key that was pressed with the given shift state (function 2 reports
// that state right after function 0 has read the key).
void keyboardPushWithShift(uint16_t code, uint8_t shift);
uint8_t keyboardHostShiftState();   // the state the host last set
void keyboardSetShiftState(uint8_t state);
void keyboardClear();
bool keyboardEmpty();

// US keyboard: the BIOS code of a key given by an SDL-independent description.
// base: 'a'..'z', '0'..'9', punctuation, or one of the KeyId values below.
enum KeyId : int {
  KeyEsc = 256, KeyEnter, KeyTab, KeyBackspace, KeySpace, KeyF1, KeyF2, KeyF3, KeyF4,
  KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11, KeyF12, KeyUp, KeyDown, KeyLeft,
  KeyRight, KeyHome, KeyEnd, KeyPgUp, KeyPgDn, KeyInsert, KeyDelete,
  KeyKp0, KeyKp1, KeyKp2, KeyKp3, KeyKp4, KeyKp5, KeyKp6, KeyKp7, KeyKp8, KeyKp9,
  KeyKpPeriod, KeyKpEnter, KeyKpPlus, KeyKpMinus, KeyKpStar, KeyKpSlash,
};
// Returns 0 for combinations the BIOS does not deliver. shift is the shift-state byte.
uint16_t biosKeyCode(int key, uint8_t shift);
// The code of typing a printable character (Shift added where the US keyboard
// needs it, e.g. '!' gives 0221h); 0 for characters no key produces.
uint16_t biosKeyCodeOfChar(char c);
// ShiftLeft when typing c on the US keyboard needs Shift ('A', '!', '~'), else 0.
uint8_t biosShiftOfChar(char c);
