// The US keyboard as the BIOS reports it: scan code and character of every key
// for the normal, Shift, Ctrl and Alt layers, CapsLock and the NumLock keypad.
#include "platform/keyboard/keyboard.h"

namespace {

// One row per key: codes in the four layers; 0 where the BIOS (function 0,
// the original 84-key set) delivers nothing for that combination.
struct KeyRow {
  int key;
  uint16_t normal, shifted, ctrl, alt;
};

// Typewriter keys other than letters, in scan-code order.
constexpr KeyRow TypewriterKeys[] = {
    {'1', 0x0231, 0x0221, 0x0000, 0x7800}, {'2', 0x0332, 0x0340, 0x0300, 0x7900},
    {'3', 0x0433, 0x0423, 0x0000, 0x7A00}, {'4', 0x0534, 0x0524, 0x0000, 0x7B00},
    {'5', 0x0635, 0x0625, 0x0000, 0x7C00}, {'6', 0x0736, 0x075E, 0x071E, 0x7D00},
    {'7', 0x0837, 0x0826, 0x0000, 0x7E00}, {'8', 0x0938, 0x092A, 0x0000, 0x7F00},
    {'9', 0x0A39, 0x0A28, 0x0000, 0x8000}, {'0', 0x0B30, 0x0B29, 0x0000, 0x8100},
    {'-', 0x0C2D, 0x0C5F, 0x0C1F, 0x8200}, {'=', 0x0D3D, 0x0D2B, 0x0000, 0x8300},
    {'[', 0x1A5B, 0x1A7B, 0x1A1B, 0x0000}, {']', 0x1B5D, 0x1B7D, 0x1B1D, 0x0000},
    {';', 0x273B, 0x273A, 0x0000, 0x0000}, {'\'', 0x2827, 0x2822, 0x0000, 0x0000},
    {'`', 0x2960, 0x297E, 0x0000, 0x0000}, {'\\', 0x2B5C, 0x2B7C, 0x2B1C, 0x0000},
    {',', 0x332C, 0x333C, 0x0000, 0x0000}, {'.', 0x342E, 0x343E, 0x0000, 0x0000},
    {'/', 0x352F, 0x353F, 0x0000, 0x0000},
};

// Keys named by KeyId that do not depend on NumLock.
constexpr KeyRow NamedKeys[] = {
    {KeyEsc, 0x011B, 0x011B, 0x011B, 0x0000},
    {KeyBackspace, 0x0E08, 0x0E08, 0x0E7F, 0x0000},
    {KeyTab, 0x0F09, 0x0F00, 0x0000, 0x0000},
    {KeyEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0x0000},
    {KeySpace, 0x3920, 0x3920, 0x3920, 0x3920},
    {KeyF1, 0x3B00, 0x5400, 0x5E00, 0x6800}, {KeyF2, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {KeyF3, 0x3D00, 0x5600, 0x6000, 0x6A00}, {KeyF4, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {KeyF5, 0x3F00, 0x5800, 0x6200, 0x6C00}, {KeyF6, 0x4000, 0x5900, 0x6300, 0x6D00},
    {KeyF7, 0x4100, 0x5A00, 0x6400, 0x6E00}, {KeyF8, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {KeyF9, 0x4300, 0x5C00, 0x6600, 0x7000}, {KeyF10, 0x4400, 0x5D00, 0x6700, 0x7100},
    {KeyF11, 0x8500, 0x8700, 0x8900, 0x8B00}, {KeyF12, 0x8600, 0x8800, 0x8A00, 0x8C00},
    // Grey cursor block: the same codes with or without Shift, and no NumLock.
    {KeyHome, 0x4700, 0x4700, 0x7700, 0x0000}, {KeyUp, 0x4800, 0x4800, 0x0000, 0x0000},
    {KeyPgUp, 0x4900, 0x4900, 0x8400, 0x0000}, {KeyLeft, 0x4B00, 0x4B00, 0x7300, 0x0000},
    {KeyRight, 0x4D00, 0x4D00, 0x7400, 0x0000}, {KeyEnd, 0x4F00, 0x4F00, 0x7500, 0x0000},
    {KeyDown, 0x5000, 0x5000, 0x0000, 0x0000}, {KeyPgDn, 0x5100, 0x5100, 0x7600, 0x0000},
    {KeyInsert, 0x5200, 0x5200, 0x0000, 0x0000}, {KeyDelete, 0x5300, 0x5300, 0x0000, 0x0000},
    {KeyKpEnter, 0x1C0D, 0x1C0D, 0x1C0A, 0x0000},
    {KeyKpPlus, 0x4E2B, 0x4E2B, 0x0000, 0x0000},
    {KeyKpMinus, 0x4A2D, 0x4A2D, 0x0000, 0x0000},
    {KeyKpStar, 0x372A, 0x372A, 0x0000, 0x0000},
    {KeyKpSlash, 0x352F, 0x352F, 0x0000, 0x0000},
};

// Keypad keys that change with NumLock: the cursor code, the digit code and Ctrl.
struct KeypadRow {
  int key;
  uint16_t cursor, digit, ctrl;
};
constexpr KeypadRow KeypadKeys[] = {
    {KeyKp7, 0x4700, 0x4737, 0x7700}, {KeyKp8, 0x4800, 0x4838, 0x0000},
    {KeyKp9, 0x4900, 0x4939, 0x8400}, {KeyKp4, 0x4B00, 0x4B34, 0x7300},
    {KeyKp5, 0x0000, 0x4C35, 0x0000}, {KeyKp6, 0x4D00, 0x4D36, 0x7400},
    {KeyKp1, 0x4F00, 0x4F31, 0x7500}, {KeyKp2, 0x5000, 0x5032, 0x0000},
    {KeyKp3, 0x5100, 0x5133, 0x7600}, {KeyKp0, 0x5200, 0x5230, 0x0000},
    {KeyKpPeriod, 0x5300, 0x532E, 0x0000},
};

// Scan codes of the letters a..z.
constexpr uint8_t LetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

uint16_t pickLayer(const KeyRow& r, uint8_t shift) {
  // The BIOS gives Alt precedence over Ctrl, and Ctrl over Shift.
  if (shift & ShiftAlt) return r.alt;
  if (shift & ShiftCtrl) return r.ctrl;
  if (shift & (ShiftLeft | ShiftRight)) return r.shifted;
  return r.normal;
}

uint16_t letterCode(int letter, uint8_t shift) {
  uint16_t scan = static_cast<uint16_t>(LetterScan[letter] << 8);
  if (shift & ShiftAlt) return scan;
  if (shift & ShiftCtrl) return static_cast<uint16_t>(scan | (letter + 1));
  bool upper = ((shift & (ShiftLeft | ShiftRight)) != 0) != ((shift & ShiftCaps) != 0);
  return static_cast<uint16_t>(scan | ((upper ? 'A' : 'a') + letter));
}

}  // namespace

uint16_t biosKeyCode(int key, uint8_t shift) {
  if (key >= 'a' && key <= 'z') return letterCode(key - 'a', shift);
  if (key >= 'A' && key <= 'Z') return letterCode(key - 'A', shift);
  for (const KeyRow& r : TypewriterKeys)
    if (r.key == key) return pickLayer(r, shift);
  for (const KeyRow& r : NamedKeys)
    if (r.key == key) return pickLayer(r, shift);
  for (const KeypadRow& r : KeypadKeys) {
    if (r.key != key) continue;
    if (shift & ShiftAlt) return 0;   // Alt+keypad digits compose a character code
    if (shift & ShiftCtrl) return r.ctrl;
    // Shift inverts NumLock on the keypad.
    bool digits = ((shift & ShiftNum) != 0) != ((shift & (ShiftLeft | ShiftRight)) != 0);
    return digits ? r.digit : r.cursor;
  }
  return 0;
}

uint16_t biosKeyCodeOfChar(char c) {
  if (c == ' ') return 0x3920;
  if (c >= 'a' && c <= 'z') return letterCode(c - 'a', 0);
  if (c >= 'A' && c <= 'Z') return letterCode(c - 'A', ShiftLeft);
  for (const KeyRow& r : TypewriterKeys) {
    if ((r.normal & 0xFF) == static_cast<uint8_t>(c)) return r.normal;
    if ((r.shifted & 0xFF) == static_cast<uint8_t>(c)) return r.shifted;
  }
  return 0;
}

uint8_t biosShiftOfChar(char c) {
  if (c >= 'A' && c <= 'Z') return ShiftLeft;
  for (const KeyRow& r : TypewriterKeys)
    if ((r.shifted & 0xFF) == static_cast<uint8_t>(c) && (r.normal & 0xFF) != static_cast<uint8_t>(c)) return ShiftLeft;
  return 0;
}
