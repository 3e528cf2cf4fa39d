// The title logo in the library's 16-colour image format, built on first use.
#include "help/title_logo.h"

#include <cstring>

#include "help/title_logo_art.h"

namespace {

// One row of one plane, rounded up to whole bytes: 246 pixels take 245 / 8 + 1 = 31 bytes. Four
// planes, 64 rows and the 4-byte header make 7940 bytes.
constexpr int PlaneBytes = (TitleLogoWidth - 1) / 8 + 1;
constexpr uint32_t SourceBytes = 4 + TitleLogoHeight * 4 * PlaneBytes;

uint8_t source[SourceBytes];
bool built = false;

void build() {
  static LogoCanvas canvas;
  drawTitleLogoArt(canvas);
  // Pixels are only ORed in below, so every plane bit must start at zero.
  std::memset(source, 0, sizeof source);
  // The header holds width and height less one, 245 and 63, low byte first.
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
