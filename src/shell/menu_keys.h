// Key comparison shared by the main menu, the sub-menus and the video dialog:
// hotkeys match whatever the case of the typed letter.
#pragma once
#include <cstdint>

inline uint16_t upperCharKey(uint16_t key) {
  uint8_t c = static_cast<uint8_t>(key & 0xFF);
  if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
  return static_cast<uint16_t>((key & 0xFF00) | c);
}
