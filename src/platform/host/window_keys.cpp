// Physical key positions of the window's keyboard mapped to the US PC keyboard,
// so that keys keep their place whatever layout the host uses.
#include "platform/host/window_keys.h"

#include "platform/keyboard/keyboard.h"

// Translates SDL key positions and modifier bits into the key number and shift byte that
// biosKeyCode takes, through two lookups that keep no state. Runs that are consecutive in both
// numberings are converted by offset, the remaining keys by the switch. Letters come out in lower
// case whatever is held, because Shift and CapsLock travel separately in the shift byte.
int windowKeyOfScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return 'a' + (code - SDL_SCANCODE_A);
  // SDL numbers 0 after 9, so this run ends at 9 and 0 has its own case below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return '1' + (code - SDL_SCANCODE_1);
  // Needs KeyF1 to KeyF12 to stay consecutive in KeyId: F5 becomes KeyF1 + 4.
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return KeyF1 + (code - SDL_SCANCODE_F1);
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return KeyKp1 + (code - SDL_SCANCODE_KP_1);
  switch (code) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    // The extra key of ISO keyboards has no place on the US keyboard and shares the backslash.
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSBACKSLASH: return '\\';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    case SDL_SCANCODE_RETURN: return KeyEnter;
    case SDL_SCANCODE_ESCAPE: return KeyEsc;
    case SDL_SCANCODE_BACKSPACE: return KeyBackspace;
    case SDL_SCANCODE_TAB: return KeyTab;
    case SDL_SCANCODE_SPACE: return KeySpace;
    case SDL_SCANCODE_INSERT: return KeyInsert;
    case SDL_SCANCODE_DELETE: return KeyDelete;
    case SDL_SCANCODE_HOME: return KeyHome;
    case SDL_SCANCODE_END: return KeyEnd;
    case SDL_SCANCODE_PAGEUP: return KeyPgUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyPgDn;
    case SDL_SCANCODE_UP: return KeyUp;
    case SDL_SCANCODE_DOWN: return KeyDown;
    case SDL_SCANCODE_LEFT: return KeyLeft;
    case SDL_SCANCODE_RIGHT: return KeyRight;
    case SDL_SCANCODE_KP_0: return KeyKp0;
    case SDL_SCANCODE_KP_PERIOD: return KeyKpPeriod;
    case SDL_SCANCODE_KP_ENTER: return KeyKpEnter;
    case SDL_SCANCODE_KP_PLUS: return KeyKpPlus;
    case SDL_SCANCODE_KP_MINUS: return KeyKpMinus;
    case SDL_SCANCODE_KP_MULTIPLY: return KeyKpStar;
    case SDL_SCANCODE_KP_DIVIDE: return KeyKpSlash;
    default: return 0;
  }
}

// The two Shift keys keep separate bits, while KMOD_CTRL and KMOD_ALT match either side, so right
// Alt counts as Alt.
uint8_t windowShiftOfMods(uint16_t mods) {
  uint8_t s = 0;
  if (mods & KMOD_LSHIFT) s |= ShiftLeft;
  if (mods & KMOD_RSHIFT) s |= ShiftRight;
  if (mods & KMOD_CTRL) s |= ShiftCtrl;
  if (mods & KMOD_ALT) s |= ShiftAlt;
  if (mods & KMOD_CAPS) s |= ShiftCaps;
  if (mods & KMOD_NUM) s |= ShiftNum;
  if (mods & KMOD_SCROLL) s |= ShiftScroll;
  return s;
}
