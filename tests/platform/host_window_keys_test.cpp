// The window's key map: physical keys and modifiers to BIOS codes, as a user types them.
#include <gtest/gtest.h>

#include "platform/host/window_keys.h"
#include "platform/keyboard/keyboard.h"

namespace {

// Takes SDL scancodes and modifier masks through the steps that turn a key press into a BIOS code:
// windowKeyOfScancode picks the key number, windowShiftOfMods folds the mask into the shift byte,
// and biosKeyCode combines the two. The other test checks the modifier step alone, so a failure
// there can account for wrong codes in the table here. No window is opened and no events are sent.
TEST(WindowKeys, PhysicalKeysWithModifiersGiveTheirBiosCodes) {
  struct Case { const char* what; SDL_Scancode key; uint16_t mods; uint16_t code; };
  const Case cases[] = {
      {"a", SDL_SCANCODE_A, 0, 0x1E61},
      {"Shift+y", SDL_SCANCODE_Y, KMOD_LSHIFT, 0x1559},
      {"right Shift+o", SDL_SCANCODE_O, KMOD_RSHIFT, 0x184F},
      {"CapsLock c", SDL_SCANCODE_C, KMOD_CAPS, 0x2E43},
      {"Alt+F", SDL_SCANCODE_F, KMOD_LALT, 0x2100},
      {"AltGr counts as Alt", SDL_SCANCODE_V, KMOD_RALT, 0x2F00},
      {"Ctrl+Alt+C (bit 15 is the program's)", SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LALT, 0x2E00},
      {"0", SDL_SCANCODE_0, 0, 0x0B30},
      {"Alt+0", SDL_SCANCODE_0, KMOD_LALT, 0x8100},
      {"Esc", SDL_SCANCODE_ESCAPE, 0, 0x011B},
      {"Enter", SDL_SCANCODE_RETURN, 0, 0x1C0D},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, 0, 0x1C0D},
      {"Shift+Tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, 0x0F00},
      {"F1", SDL_SCANCODE_F1, 0, 0x3B00},
      {"F10", SDL_SCANCODE_F10, 0, 0x4400},
      {"Ctrl+Left", SDL_SCANCODE_LEFT, KMOD_RCTRL, 0x7300},
      {"Ctrl+PgUp", SDL_SCANCODE_PAGEUP, KMOD_LCTRL, 0x8400},
      {"Ctrl+PgDn", SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, 0x7600},
      {"grey Home with NumLock", SDL_SCANCODE_HOME, KMOD_NUM, 0x4700},
      {"keypad 4 with NumLock", SDL_SCANCODE_KP_4, KMOD_NUM, 0x4B34},
      {"keypad 8 with NumLock", SDL_SCANCODE_KP_8, KMOD_NUM, 0x4838},
      {"keypad 2 without NumLock", SDL_SCANCODE_KP_2, 0, 0x5000},
      {"keypad 0 with NumLock", SDL_SCANCODE_KP_0, KMOD_NUM, 0x5230},
      {"keypad /", SDL_SCANCODE_KP_DIVIDE, 0, 0x352F},
      {"backslash beside Shift", SDL_SCANCODE_NONUSBACKSLASH, 0, 0x2B5C},
      {"Shift alone", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 0x0000},
      {"a key the PC lacks", SDL_SCANCODE_APPLICATION, 0, 0x0000},
  };
  for (const Case& c : cases) {
    int key = windowKeyOfScancode(c.key);
    // A key number of 0 means there is no PC key, so the lookup is skipped and the code is 0.
    // Keypad 4 with KMOD_NUM goes through it and must give 0x4B34: scan code 4B high, character
    // '4' (34) low.
    uint16_t code = key ? biosKeyCode(key, windowShiftOfMods(c.mods)) : 0;
    EXPECT_EQ(code, c.code) << c.what;
  }
}

TEST(WindowKeys, ModifierStateBecomesTheShiftByte) {
  EXPECT_EQ(windowShiftOfMods(0), 0);
  // Left and right Shift keep separate bits, while either Ctrl key gives the one ShiftCtrl bit and
  // either Alt key the one ShiftAlt bit.
  EXPECT_EQ(windowShiftOfMods(KMOD_LSHIFT | KMOD_RSHIFT), ShiftLeft | ShiftRight);
  EXPECT_EQ(windowShiftOfMods(KMOD_RCTRL | KMOD_LALT), ShiftCtrl | ShiftAlt);
  EXPECT_EQ(windowShiftOfMods(KMOD_CAPS | KMOD_NUM | KMOD_SCROLL), ShiftCaps | ShiftNum | ShiftScroll);
}

}  // namespace
