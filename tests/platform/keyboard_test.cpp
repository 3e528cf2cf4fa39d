// The BIOS keyboard: the US key table, the 15-key buffer and the shift state read after a key.
#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"

namespace {

// Checks the BIOS keyboard from key lookup to reading. The table tests call biosKeyCode,
// biosKeyCodeOfChar and biosShiftOfChar, whose results depend on their arguments alone. The buffer
// tests push codes and read them back through biosReadKey and biosKeyReady, sharing one global
// buffer and shift state, which is why their fixture clears the keyboard before and after each
// test. Shift state is stored with a key when it is pushed and shows again when that key is read.
struct KeyCase {
  const char* what;
  int key;
  uint8_t shift;
  uint16_t code;
};

// A code holds the scan code in its high byte and the character in its low byte: Shift+1 is
// 0x0221, scan code 02 and '!' (21). A low byte of 0 still names a key, as in Alt+F, 0x2100; only
// a whole 0x0000 means that the combination gives no key. Shift cancels CapsLock on letters and
// NumLock on the keypad, so either one alone has an effect that both together undo.
const KeyCase KeyCases[] = {
    {"Esc", KeyEsc, 0, 0x011B},
    {"Enter", KeyEnter, 0, 0x1C0D},
    {"keypad Enter", KeyKpEnter, 0, 0x1C0D},
    {"Tab", KeyTab, 0, 0x0F09},
    {"Shift+Tab", KeyTab, ShiftRight, 0x0F00},
    {"Backspace", KeyBackspace, 0, 0x0E08},
    {"Ctrl+Backspace keeps a code", KeyBackspace, ShiftCtrl, 0x0E7F},
    {"F1", KeyF1, 0, 0x3B00},
    {"F5", KeyF5, 0, 0x3F00},
    {"F9", KeyF9, 0, 0x4300},
    {"F10", KeyF10, 0, 0x4400},
    {"Shift+F1", KeyF1, ShiftLeft, 0x5400},
    {"Ctrl+F1", KeyF1, ShiftCtrl, 0x5E00},
    {"Alt+F10", KeyF10, ShiftAlt, 0x7100},
    {"Alt+F", 'f', ShiftAlt, 0x2100},
    {"Alt+C", 'c', ShiftAlt, 0x2E00},
    {"Alt+V", 'v', ShiftAlt, 0x2F00},
    {"Alt+Z", 'z', ShiftAlt, 0x2C00},
    {"Alt wins over Ctrl", 'f', ShiftAlt | ShiftCtrl, 0x2100},
    {"Alt+1", '1', ShiftAlt, 0x7800},
    {"Alt+9", '9', ShiftAlt, 0x8000},
    {"Alt+0", '0', ShiftAlt, 0x8100},
    {"Shift+C", 'c', ShiftLeft, 0x2E43},
    {"Shift+O", 'o', ShiftRight, 0x184F},
    {"Shift+Y", 'y', ShiftLeft, 0x1559},
    {"plain y", 'y', 0, 0x1579},
    {"CapsLock upper-cases", 'a', ShiftCaps, 0x1E41},
    {"CapsLock with Shift lower-cases", 'a', ShiftCaps | ShiftLeft, 0x1E61},
    {"CapsLock leaves digits", '1', ShiftCaps, 0x0231},
    {"Ctrl+A", 'a', ShiftCtrl, 0x1E01},
    {"Ctrl+Z", 'z', ShiftCtrl, 0x2C1A},
    {"Ctrl+2 is NUL", '2', ShiftCtrl, 0x0300},
    {"Ctrl+1 gives nothing", '1', ShiftCtrl, 0x0000},
    {"Shift+1", '1', ShiftLeft, 0x0221},
    {"Home", KeyHome, 0, 0x4700},
    {"Up", KeyUp, 0, 0x4800},
    {"PgUp", KeyPgUp, 0, 0x4900},
    {"Left", KeyLeft, 0, 0x4B00},
    {"Right", KeyRight, 0, 0x4D00},
    {"End", KeyEnd, 0, 0x4F00},
    {"Down", KeyDown, 0, 0x5000},
    {"PgDn", KeyPgDn, 0, 0x5100},
    {"Insert", KeyInsert, 0, 0x5200},
    {"Delete", KeyDelete, 0, 0x5300},
    {"grey Left ignores NumLock", KeyLeft, ShiftNum, 0x4B00},
    {"grey Up with Shift", KeyUp, ShiftLeft, 0x4800},
    {"Ctrl+Left", KeyLeft, ShiftCtrl, 0x7300},
    {"Ctrl+Right", KeyRight, ShiftCtrl, 0x7400},
    {"Ctrl+PgUp", KeyPgUp, ShiftCtrl, 0x8400},
    {"Ctrl+PgDn", KeyPgDn, ShiftCtrl, 0x7600},
    {"Ctrl+Home", KeyHome, ShiftCtrl, 0x7700},
    {"Ctrl+Up is not a function-0 key", KeyUp, ShiftCtrl, 0x0000},
    {"Kp2 with NumLock", KeyKp2, ShiftNum, 0x5032},
    {"Kp4 with NumLock", KeyKp4, ShiftNum, 0x4B34},
    {"Kp6 with NumLock", KeyKp6, ShiftNum, 0x4D36},
    {"Kp8 with NumLock", KeyKp8, ShiftNum, 0x4838},
    {"Kp4 without NumLock", KeyKp4, 0, 0x4B00},
    {"Shift inverts NumLock", KeyKp4, ShiftNum | ShiftLeft, 0x4B00},
    {"Shift alone gives digits", KeyKp6, ShiftLeft, 0x4D36},
    {"Kp5 without NumLock gives nothing", KeyKp5, 0, 0x0000},
    {"Ctrl+Kp4", KeyKp4, ShiftCtrl | ShiftNum, 0x7300},
    {"Kp0 with NumLock", KeyKp0, ShiftNum, 0x5230},
    {"keypad minus", KeyKpMinus, 0, 0x4A2D},
    {"Alt+keypad composes, no key", KeyKp4, ShiftAlt | ShiftNum, 0x0000},
    {"unknown key", 0x1234, 0, 0x0000},
};

TEST(KeyTable, GivesTheBiosCodeForEachCombination) {
  for (const KeyCase& c : KeyCases)
    EXPECT_EQ(biosKeyCode(c.key, c.shift), c.code) << c.what;
}

// The reverse direction: from a character to the key press that types it, with ShiftLeft reported
// where the character needs Shift. 'A' gives 0x1E41 with Shift and 'a' 0x1E61 without. Tab yields
// 0 here although the Tab key has a code of its own. 0xE9 is negative where char is signed, so a
// lookup has to check the range before using the character as an index.
TEST(KeyTable, TypedCharactersAddShiftWhereTheKeyboardNeedsIt) {
  struct CharCase { char c; uint16_t code; uint8_t shift; };
  const CharCase cases[] = {
      {'a', 0x1E61, 0}, {'A', 0x1E41, ShiftLeft}, {'0', 0x0B30, 0}, {'!', 0x0221, ShiftLeft},
      {'@', 0x0340, ShiftLeft}, {'~', 0x297E, ShiftLeft}, {'|', 0x2B7C, ShiftLeft},
      {'?', 0x353F, ShiftLeft}, {' ', 0x3920, 0}, {'"', 0x2822, ShiftLeft}, {'/', 0x352F, 0},
      {'\t', 0x0000, 0}, {'\x7f', 0x0000, 0}, {static_cast<char>(0xE9), 0x0000, 0},
  };
  for (const CharCase& c : cases) {
    // Printed as a number, since several of these characters would be invisible in a message.
    EXPECT_EQ(biosKeyCodeOfChar(c.c), c.code) << int(c.c);
    EXPECT_EQ(biosShiftOfChar(c.c), c.shift) << int(c.c);
  }
}

class KeyboardBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without host operations no outside events add keys, so the buffer holds just what a test
    // pushes.
    hostSetOps(nullptr);
    keyboardClear();
  }
  void TearDown() override { keyboardClear(); }
};

TEST_F(KeyboardBuffer, HoldsFifteenKeysAndDropsTheRest) {
  // Keys 16 to 20 meet a full buffer and are lost; the older ones stay, in the order they were
  // pushed.
  for (uint16_t i = 1; i <= 20; ++i) keyboardPush(i);
  for (uint16_t i = 1; i <= 15; ++i) EXPECT_EQ(biosReadKey(), i);
  EXPECT_TRUE(keyboardEmpty());
  // Room again after reading: the ring wraps around cleanly.
  for (uint16_t i = 100; i < 115; ++i) keyboardPush(i);
  // The sixteenth key since the buffer was emptied. Had it overwritten a waiting one, the reads
  // below would return 999 or run out of step; had it been kept, biosKeyReady would still find a
  // key at the end.
  keyboardPush(999);
  for (uint16_t i = 100; i < 115; ++i) EXPECT_EQ(biosReadKey(), i);
  uint16_t code = 0;
  EXPECT_FALSE(biosKeyReady(code));
}

TEST_F(KeyboardBuffer, KeyReadyLeavesTheKeyInTheBuffer) {
  keyboardPush(0x011B);
  uint16_t code = 0;
  ASSERT_TRUE(biosKeyReady(code));
  EXPECT_EQ(code, 0x011B);
  // The second call would fail if the first had taken the key out; only biosReadKey removes it.
  ASSERT_TRUE(biosKeyReady(code));
  EXPECT_EQ(biosReadKey(), 0x011B);
  EXPECT_FALSE(biosKeyReady(code));
}

TEST_F(KeyboardBuffer, ShiftStateAfterAReadIsTheOneTheKeyWasPressedWith) {
  keyboardSetShiftState(ShiftCtrl | ShiftAlt);
  keyboardPush(0x1E00);
  keyboardSetShiftState(0);   // both released before the program reads the key
  // Until the key is read, the live state shows, here 0. The read then brings back the Ctrl and
  // Alt bits stored by keyboardPush.
  EXPECT_EQ(biosShiftState(), 0);
  EXPECT_EQ(biosReadKey(), 0x1E00);
  EXPECT_EQ(biosShiftState(), ShiftCtrl | ShiftAlt);
  keyboardSetShiftState(ShiftLeft);   // a later change shows again
  EXPECT_EQ(biosShiftState(), ShiftLeft);
  // The shift comes with the key instead of from the live state: ShiftLeft is set at this point,
  // yet the read must leave ShiftAlt.
  keyboardPushWithShift(0x2E00, ShiftAlt);
  EXPECT_EQ(biosReadKey(), 0x2E00);
  EXPECT_EQ(biosShiftState(), ShiftAlt);
}

TEST_F(KeyboardBuffer, ReadWithoutAHostAndNothingQueuedReturnsZero) {
  // An empty buffer has to give 0 at once; a read that waited for a key would hang here, as
  // nothing can supply one.
  EXPECT_EQ(biosReadKey(), 0);
}

}  // namespace
