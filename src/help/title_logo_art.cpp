// The title logo's picture: block letters on a framed blue ground. Colours are
// chosen so the picture survives every mode's reduction: white and light grey
// stay light everywhere, dark grey and black stay dark, blue becomes a faint dot
// texture in the 2- and 4-colour modes, cyan and brown stay visible in all.
#include "help/title_logo_art.h"

#include <cstring>

namespace {

enum : uint8_t {
  Black = 0, Blue = 1, Cyan = 3, Brown = 6, LightGrey = 7, DarkGrey = 8, LightBlue = 9, White = 15,
};

// Glyphs on a 5 x 9 grid (rows 7 and 8 hold descenders), '#' filled.
struct Glyph {
  char c;
  int cells;  // advance in cells
  const char* rows[9];
};

constexpr Glyph Glyphs[] = {
    {'P', 6, {"####.", "#...#", "#...#", "####.", "#....", "#....", "#....", ".....", "....."}},
    {'C', 6, {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###.", ".....", "....."}},
    {'X', 6, {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#", ".....", "....."}},
    {' ', 3, {".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'\'', 3, {"##...", "##...", ".#...", "#....", ".....", ".....", ".....", ".....", "....."}},
    {'V', 6, {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#..", ".....", "....."}},
    {'a', 6, {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", ".....", "....."}},
    {'n', 6, {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'t', 6, {"..#..", "..#..", "#####", "..#..", "..#..", "..#..", "...##", ".....", "....."}},
    {'o', 6, {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    {'l', 6, {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
    {'y', 6, {".....", ".....", "#...#", "#...#", "#...#", ".####", "....#", "#...#", ".###."}},
};

constexpr char Title[] = "PCX 'Vantoly";
constexpr int Scale = 3;       // pixels a grid cell
constexpr int TextTop = 10;    // top row of the capitals
constexpr int RuleTop = 50;

const Glyph* glyphOf(char c) {
  for (const Glyph& g : Glyphs)
    if (g.c == c) return &g;
  return &Glyphs[3];
}

int titleWidth() {
  int cells = 0;
  for (const char* p = Title; *p; ++p) cells += glyphOf(*p)->cells;
  return cells * Scale - Scale;  // no gap after the last letter
}

void fillRect(LogoCanvas& c, int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (y >= 0 && y < TitleLogoHeight && x >= 0 && x < TitleLogoWidth) c[y][x] = colour;
}

}  // namespace

void drawTitleLogoArt(LogoCanvas& canvas) {
  // Ground: blue, turning lighter towards the bottom through an ordered dither.
  // Blue shows in the 2- and 4-colour modes only at a byte's last pixel, so there
  // those pixels are black except for a sparse, staggered set: a dot texture
  // instead of stripes.
  static const uint8_t Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = 0; y < TitleLogoHeight; ++y)
    for (int x = 0; x < TitleLogoWidth; ++x) {
      const int level = y * 16 / TitleLogoHeight;  // 0..15
      uint8_t colour = Bayer[y & 3][x & 3] < level / 2 ? LightBlue : Blue;
      if ((x & 3) == 3 && !((y & 3) == 1 && ((x >> 2) & 1) == ((y >> 2) & 1))) colour = Black;
      canvas[y][x] = colour;
    }

  // The letters, as a mask first: outline and shadow come from it.
  static bool letter[TitleLogoHeight][TitleLogoWidth];
  std::memset(letter, 0, sizeof letter);
  int x0 = (TitleLogoWidth - titleWidth()) / 2;
  for (const char* p = Title; *p; ++p) {
    const Glyph* g = glyphOf(*p);
    for (int r = 0; r < 9; ++r)
      for (int col = 0; col < 5; ++col)
        if (g->rows[r][col] == '#')
          for (int dy = 0; dy < Scale; ++dy)
            for (int dx = 0; dx < Scale; ++dx) letter[TextTop + r * Scale + dy][x0 + col * Scale + dx] = true;
    x0 += g->cells * Scale;
  }
  auto isLetter = [&](int x, int y) {
    return y >= 0 && y < TitleLogoHeight && x >= 0 && x < TitleLogoWidth && letter[y][x];
  };
  for (int y = 0; y < TitleLogoHeight; ++y)
    for (int x = 0; x < TitleLogoWidth; ++x) {
      if (isLetter(x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = isLetter(x + dx, y + dy);
      if (near) canvas[y][x] = DarkGrey;
      else if (isLetter(x - 2, y - 2) || isLetter(x - 3, y - 3)) canvas[y][x] = Black;
    }
  // Letters white on top, light grey from the middle of the capitals down.
  for (int y = 0; y < TitleLogoHeight; ++y)
    for (int x = 0; x < TitleLogoWidth; ++x)
      if (letter[y][x]) canvas[y][x] = y < TextTop + 4 * Scale ? White : LightGrey;

  // A rule under the title: cyan over brown.
  const int ruleX1 = (TitleLogoWidth - titleWidth()) / 2;
  const int ruleX2 = TitleLogoWidth - 1 - ruleX1;
  fillRect(canvas, ruleX1, RuleTop, ruleX2, RuleTop + 1, Cyan);
  fillRect(canvas, ruleX1, RuleTop + 2, ruleX2, RuleTop + 3, Brown);
  fillRect(canvas, ruleX1 + 2, RuleTop + 4, ruleX2 + 2, RuleTop + 4, Black);

  // Frame: light grey outside, dark grey inside.
  fillRect(canvas, 0, 0, TitleLogoWidth - 1, 0, LightGrey);
  fillRect(canvas, 0, TitleLogoHeight - 1, TitleLogoWidth - 1, TitleLogoHeight - 1, LightGrey);
  fillRect(canvas, 0, 0, 0, TitleLogoHeight - 1, LightGrey);
  fillRect(canvas, TitleLogoWidth - 1, 0, TitleLogoWidth - 1, TitleLogoHeight - 1, LightGrey);
  fillRect(canvas, 1, 1, TitleLogoWidth - 2, 1, DarkGrey);
  fillRect(canvas, 1, TitleLogoHeight - 2, TitleLogoWidth - 2, TitleLogoHeight - 2, DarkGrey);
  fillRect(canvas, 1, 1, 1, TitleLogoHeight - 2, DarkGrey);
  fillRect(canvas, TitleLogoWidth - 2, 1, TitleLogoWidth - 2, TitleLogoHeight - 2, DarkGrey);
}
