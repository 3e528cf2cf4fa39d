// The title logo in the library's 16-colour image format and its conversion for
// the current mode when graphics is entered.
#include "shell/title_logo.h"

#include <cstring>

#include "image/huge.h"
#include "pcx/logo_convert.h"
#include "platform/graphics/graphics.h"
#include "shell/title_logo_art.h"

namespace {

constexpr int PlaneBytes = (TitleLogoWidth - 1) / 8 + 1;
constexpr uint32_t SourceBytes = 4 + TitleLogoHeight * 4 * PlaneBytes;

uint8_t source[SourceBytes];
bool built = false;

void build() {
  static LogoCanvas canvas;
  drawTitleLogoArt(canvas);
  std::memset(source, 0, sizeof source);
  source[0] = static_cast<uint8_t>(TitleLogoWidth - 1);
  source[1] = static_cast<uint8_t>((TitleLogoWidth - 1) >> 8);
  source[2] = static_cast<uint8_t>(TitleLogoHeight - 1);
  source[3] = static_cast<uint8_t>((TitleLogoHeight - 1) >> 8);
  uint8_t* row = source + 4;
  for (int y = 0; y < TitleLogoHeight; ++y) {
    for (int x = 0; x < TitleLogoWidth; ++x) {
      const uint8_t colour = canvas[y][x];
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      // Intensity plane first, bit 0 last.
      for (int p = 0; p < 4; ++p)
        if (colour & (8 >> p)) row[p * PlaneBytes + x / 8] |= bit;
    }
    row += 4 * PlaneBytes;
  }
  built = true;
}

}  // namespace

const uint8_t* titleLogoSource() {
  if (!built) build();
  return source;
}

uint32_t titleLogoSourceBytes() { return SourceBytes; }

void prepareTitleLogo(int driver, int mode, uint8_t*& logo, uint32_t& size) {
  if (logo != nullptr) return;
  void (*convert)(const uint8_t*, uint8_t*) = nullptr;
  uint32_t needed = 0;
  switch (driver) {
    case 3: case 9: case 17: needed = SourceBytes; break;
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
  else std::memcpy(logo, titleLogoSource(), SourceBytes);
}
