// Build-time helper: draws the program's desktop icon from the title logo, the
// "PCX" of its lettering on the logo's framed blue ground, as a square PNG.
#include <cstdio>
#include <cstdlib>

#include "platform/host/png_writer.h"
#include "help/title_logo_art.h"

namespace {

constexpr uint32_t EgaColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr int Side = TitleLogoHeight;         // the logo's height makes a square
constexpr int CropLeft = 18;                  // centres the capitals "PCX"
constexpr uint8_t LightGrey = 7, DarkGrey = 8;

LogoCanvas logo;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: logo_icon SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < Side || size % Side) {
    std::fprintf(stderr, "logo_icon: the size must be a multiple of %d\n", Side);
    return 2;
  }
  drawTitleLogoArt(logo);
  uint8_t icon[Side][Side];
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) icon[y][x] = logo[y][CropLeft + x];
  // The logo's frame again around the square: light grey outside, dark grey inside.
  for (int i = 0; i < Side; ++i) {
    icon[0][i] = icon[Side - 1][i] = icon[i][0] = icon[i][Side - 1] = LightGrey;
    if (i > 0 && i < Side - 1) icon[1][i] = icon[Side - 2][i] = icon[i][1] = icon[i][Side - 2] = DarkGrey;
  }
  static uint32_t pixels[1024 * 1024];
  if (size > 1024) {
    std::fprintf(stderr, "logo_icon: at most 1024 pixels\n");
    return 2;
  }
  const int k = size / Side;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels[y * size + x] = EgaColours[icon[y / k][x / k] & 15];
  char error[256] = {};
  if (!writePng(argv[2], pixels, size, size, error, sizeof error)) {
    std::fprintf(stderr, "logo_icon: %s\n", error);
    return 1;
  }
  return 0;
}
