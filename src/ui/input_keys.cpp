// Key codes of character keys, hotkeys of marked texts, and key lists.
#include "ui/input.h"

// Translates between characters, scan codes and the 16-bit key codes that join the two. One table
// serves both directions: keyOfChar indexes it and charOfScanCode searches it backwards, so a
// changed entry changes both, and with them the hotkeys that hotkeyKey takes from marked texts.
const uint16_t KeyOfChar[KeyOfCharCount] = {
    0x0B30, 0x0231, 0x0332, 0x0433, 0x0534, 0x0635, 0x0736, 0x0837, 0x0938, 0x0A39,  // 0-9
    0, 0, 0, 0, 0, 0, 0,                                                             // : ; < = > ? @
    0x1E41, 0x3042, 0x2E43, 0x2044, 0x1245, 0x2146, 0x2247, 0x2348, 0x1749, 0x244A,  // A-J
    0x254B, 0x264C, 0x324D, 0x314E, 0x184F, 0x1950, 0x1051, 0x1352, 0x1F53, 0x1454,  // K-T
    0x1655, 0x2F56, 0x1157, 0x2D58, 0x1559, 0x2C5A,                                  // U-Z
};

uint16_t keyOfChar(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const int i = static_cast<uint8_t>(c) - KeyOfCharFirst;
  if (i < 0 || i >= KeyOfCharCount) return 0;
  return KeyOfChar[i];
}

char charOfScanCode(uint8_t scan) {
  if (scan == 0) return 0;
  for (int i = 0; i < KeyOfCharCount; ++i)
    if (KeyOfChar[i] != 0 && (KeyOfChar[i] >> 8) == scan) return static_cast<char>(KeyOfChar[i] & 0xFF);
  return 0;
}

uint16_t hotkeyKey(std::string_view text, bool scanOnly) {
  const size_t at = text.find('~');
  // A "~" that ends the text marks no character and gives 0 as well.
  if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
  const uint16_t key = keyOfChar(text[at + 1]);
  // For "~File", F gives 0x2146; scanOnly clears the low byte to 0x2100, which is keyAltF.
  return scanOnly ? static_cast<uint16_t>(key & 0xFF00) : key;
}

bool keyInList(uint16_t key, KeyList list) {
  if (list == nullptr) return false;
  const int count = static_cast<int16_t>(list[0]);
  for (int i = 1; i <= count; ++i)
    if (list[i] == key) return true;
  return false;
}
