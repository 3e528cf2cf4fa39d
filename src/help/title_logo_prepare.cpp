// The title logo's conversion for the current mode when graphics is entered.
#include <cstring>

#include "help/title_logo.h"
#include "image/huge.h"
#include "pcx/logo_convert.h"
#include "platform/graphics/graphics.h"

void prepareTitleLogo(int driver, int mode, uint8_t*& logo, uint32_t& size) {
  if (logo != nullptr) return;
  void (*convert)(const uint8_t*, uint8_t*) = nullptr;
  uint32_t needed = 0;
  switch (driver) {
    case 3: case 9: case 17: needed = titleLogoSourceBytes(); break;
    case 16: convert = convertLogoTo256; needed = logoBytes256(TitleLogoWidth, TitleLogoHeight); break;
    case 1: case 2:
      if (mode < 4) {
        convert = convertLogoToCga;
        needed = logoBytesCga(TitleLogoWidth, TitleLogoHeight);
      } else {
        convert = convertLogoToMono;
        needed = logoBytesMono(TitleLogoWidth, TitleLogoHeight);
      }
      break;
    default: return;  // no mode the logo is made for
  }
  // The library's size for the image, never less than the conversion writes.
  uint32_t bytes = ImageSize(0, 0, TitleLogoWidth - 1, TitleLogoHeight - 1);
  if (bytes < needed) bytes = needed;
  hugeAlloc(logo, bytes);
  if (logo == nullptr) {
    size = 0;
    return;
  }
  size = bytes;
  std::memset(logo, 0, bytes);
  if (convert != nullptr) convert(titleLogoSource(), logo);
  else std::memcpy(logo, titleLogoSource(), titleLogoSourceBytes());
}
