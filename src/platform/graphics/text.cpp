// Text of the graphics library: font registration by header name, text style and
// scaling, measuring, and drawing with the bitmap font or a stroked font.
//
// Sizes: size 4 is a font's natural size (stroked fonts as designed, the bitmap font
// 8 x 8); size n is n/4 of it (the bitmap font never below 8 x 8), sizes above 10
// count as 10. SetUserCharSize scales relative to the natural size instead.
//
// A stroked character of text height h drawn top-justified at y keeps the font's lead
// (one blank row) at y, has its capitals from there down to the baseline y + h - 1 and
// its descenders within h / 8 rows below, so text on lines h * 9 / 8 apart never
// reaches into the next line and a label at a button's top edge stays off the border.
#include <cstring>
#include "platform/graphics/bitmap_font.h"
#include "platform/graphics/graphics_state.h"
#include "platform/graphics/stroked_font_format.h"
#include "platform/video/adapter.h"

namespace {

struct StrokedFont {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
};
StrokedFont fonts[5];  // by font number; 0 is the bitmap font

struct Scale { long numX, denX, numY, denY; };

Scale currentScale() {
  const TextState& t = gfx.text;
  if (t.userSize) return {t.multX, t.divX, t.multY, t.divY};
  return {t.charSize, 4, t.charSize, 4};
}

// a * num / den rounded to the nearest integer, halves away from zero.
long scaled(long a, long num, long den) {
  const long p = a * num;
  return p >= 0 ? (2 * p + den) / (2 * den) : -((-2 * p + den) / (2 * den));
}

const uint8_t* strokedData(int font) { return font >= 1 && font <= 4 ? fonts[font].data : nullptr; }

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool validFont(const uint8_t* d, uint32_t size) {
  if (d == nullptr || size < StrokedHeaderSize) return false;
  if (d[4] != 'S' || d[5] != 'F' || d[6] != StrokedVersion || d[7] == 0 || d[8] > d[9] || d[10] == 0) return false;
  if (d[13] >= d[10]) return false;  // the lead would leave no room for the capitals
  if (word(d + 14) != size) return false;
  const uint32_t count = d[9] - d[8] + 1u;
  const uint32_t strokes = StrokedHeaderSize + 4 * count;
  if (strokes > size) return false;
  // Every character's strokes must end inside the image.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t at = strokes + word(d + StrokedHeaderSize + 4 * i + 2);
    for (;;) {
      if (at + 2 > size) return false;
      if (static_cast<int8_t>(d[at]) == StrokedMark && d[at + 1] == StrokedEnd) break;
      at += 2;
    }
  }
  return true;
}

int fontNumberOf(const uint8_t* name) {
  static const char* names[5] = {"", "TRIP", "LITT", "SANS", "GOTH"};
  for (int i = 1; i < 5; ++i)
    if (std::memcmp(name, names[i], 4) == 0) return i;
  return -1;
}

// Pixel width of one character in the current style.
long charWidth(unsigned char c) {
  const Scale s = currentScale();
  const uint8_t* d = strokedData(gfx.text.font);
  if (d == nullptr) {
    const long w = s.numX * 8 / s.denX;
    return w < 8 && !gfx.text.userSize ? 8 : (w < 1 ? 1 : w);
  }
  if (c < d[8] || c > d[9]) return 0;
  return scaled(d[StrokedHeaderSize + 4 * (c - d[8])], s.numX, s.denX);
}

long bitmapCell(long num, long den) {
  const long v = num * 8 / den;
  return v < 8 && !gfx.text.userSize ? 8 : (v < 1 ? 1 : v);
}

long textHeightNow() {
  const Scale s = currentScale();
  const uint8_t* d = strokedData(gfx.text.font);
  if (d == nullptr) return bitmapCell(s.numY, s.denY);
  return scaled(d[10], s.numY, s.denY);
}

// How a stroked font's outline lands on rows at the current size: points above the
// baseline scale so the capital line falls just under the lead, points below it so the
// descent stays within an eighth of the height.
struct VerticalFit {
  long capRows = 0;   // the capital line (just under the lead) lies this many rows above the baseline
  long capNum = 1, capDen = 1;
  long descent = 0;   // rows below the baseline
  long descNum = 0, descDen = 1;
};

VerticalFit verticalFit(const uint8_t* d) {
  const Scale s = currentScale();
  const long height = scaled(d[10], s.numY, s.denY);
  VerticalFit f;
  const long lead = height - d[13] - 1 >= 1 ? d[13] : 0;  // tiny text cannot spare the row
  f.capRows = height - lead - 1 > 0 ? height - lead - 1 : 0;
  const long naturalCap = d[10] - d[13] - 1 > 1 ? d[10] - d[13] - 1 : 1;
  f.capNum = f.capRows;
  f.capDen = naturalCap * d[7];
  if (d[12] != 0) {
    const long natural = scaled(long{d[12]} * d[7], f.capNum, f.capDen);
    const long room = height / 8;
    f.descent = natural < room ? natural : room;
    f.descNum = f.descent;
    f.descDen = long{d[12]} * d[7];
  }
  return f;
}

long textDescent() {
  const uint8_t* d = strokedData(gfx.text.font);
  return d == nullptr ? 0 : verticalFit(d).descent;
}

void drawBitmapChar(long left, long top, unsigned char c, const ClipRect& clip) {
  const Scale s = currentScale();
  const long w = bitmapCell(s.numX, s.denX), h = bitmapCell(s.numY, s.denY);
  const uint8_t* rows = bitmapGlyph(c);
  for (long y = 0; y < h; ++y) {
    const long sy = top + y;
    if (sy < clip.y1 || sy > clip.y2) continue;
    const uint8_t bits = rows[y * 8 / h];
    if (bits == 0) continue;
    for (long x = 0; x < w; ++x) {
      const long sx = left + x;
      if (sx < clip.x1 || sx > clip.x2) continue;
      if (bits & (0x80 >> (x * 8 / w))) surfacePut(static_cast<int>(sx), static_cast<int>(sy), gfx.colour);
    }
  }
}

int clampCoord(long v) { return v > 1000000 ? 1000000 : v < -1000000 ? -1000000 : static_cast<int>(v); }

// Rows outside the character's cell are pulled back into it, so no font image can
// draw into the line above or below.
long fitRow(int8_t y, const VerticalFit& f) {
  if (y <= 0) {
    const long up = scaled(y, f.capNum, f.capDen);
    return up < -f.capRows ? -f.capRows : up;
  }
  const long down = scaled(y, f.descNum, f.descDen);
  return down > f.descent ? f.descent : down;
}

void drawStrokedChar(const uint8_t* d, const VerticalFit& fit, long originX, long baseline, unsigned char c,
                     const ClipRect& clip) {
  if (c < d[8] || c > d[9]) return;
  const Scale s = currentScale();
  const long unitsX = s.denX * d[7];
  const uint8_t* p = d + StrokedHeaderSize + 4 * (d[9] - d[8] + 1) + word(d + StrokedHeaderSize + 4 * (c - d[8]) + 2);
  bool penDown = false;
  int lastX = 0, lastY = 0;
  for (;; p += 2) {
    const int8_t x = static_cast<int8_t>(p[0]);
    if (x == StrokedMark) {
      if (p[1] == StrokedEnd) return;
      penDown = false;
      continue;
    }
    const int8_t y = static_cast<int8_t>(p[1]);
    const int px = clampCoord(originX + scaled(x, s.numX, unitsX));
    const int py = clampCoord(baseline + fitRow(y, fit));
    if (penDown) drawClippedLine(lastX, lastY, px, py, 0xFFFF, gfx.colour, false, clip);
    else drawClippedLine(px, py, px, py, 0xFFFF, gfx.colour, false, clip);
    lastX = px;
    lastY = py;
    penDown = true;
  }
}

long widthOf(const char* text) {
  long w = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) w += charWidth(*p);
  return w;
}

// Text is always drawn in copy mode with solid strokes, whatever the line settings.
void drawText(long x, long y, const char* text) {
  if (!gfx.active || text == nullptr) return;
  const long width = widthOf(text);
  const long height = textHeightNow();
  long left = long{gfx.view.left} + x;
  if (gfx.text.horiz == CenterText) left -= width / 2;
  else if (gfx.text.horiz == RightText) left -= width;
  long top = long{gfx.view.top} + y;
  if (gfx.text.vert == CenterText) top -= height / 2;
  else if (gfx.text.vert == BottomText) top -= height - 1 + textDescent();  // descenders end on y
  const ClipRect clip = currentClip();
  const uint8_t* d = strokedData(gfx.text.font);
  const VerticalFit fit = d != nullptr ? verticalFit(d) : VerticalFit{};
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (left > clip.x2) break;
    const long w = charWidth(*p);
    if (left + w >= clip.x1 - 64) {
      if (d == nullptr) drawBitmapChar(left, top, *p, clip);
      else drawStrokedChar(d, fit, left, top + height - 1, *p, clip);
    }
    left += w;
  }
  videoMarkChanged();
}

}  // namespace

int RegisterBGIfont(const FontImage* image) {
  if (image == nullptr || !validFont(image->data, image->size)) {
    gfx.result = grInvalidFont;
    return grInvalidFont;
  }
  const int number = fontNumberOf(image->data);
  if (number < 0) {
    gfx.result = grInvalidFontNum;
    return grInvalidFontNum;
  }
  fonts[number] = StrokedFont{image->data, image->size};
  return number;
}

void resetTextState() { gfx.text = TextState{}; }

void forgetFonts() {
  for (StrokedFont& f : fonts) f = StrokedFont{};
}

void SetTextStyle(int font, int direction, int charSize) {
  if (font < DefaultFont || font > GothicFont || (font != DefaultFont && fonts[font].data == nullptr)) {
    gfx.result = grFontNotFound;
    return;
  }
  if (direction != HorizDir) {
    gfx.result = grError;
    return;
  }
  gfx.text.font = font;
  gfx.text.direction = direction;
  gfx.text.charSize = charSize < 1 ? 1 : charSize > 10 ? 10 : charSize;
  gfx.text.userSize = false;
}

// Factors are kept within a hundredfold so every later product stays small.
void SetUserCharSize(int multX, int divX, int multY, int divY) {
  if (multX <= 0 || divX <= 0 || multY <= 0 || divY <= 0 || multX > 100 * divX || multY > 100 * divY ||
      divX > 100 * multX || divY > 100 * multY) {
    gfx.result = grError;
    return;
  }
  gfx.text.multX = multX;
  gfx.text.divX = divX;
  gfx.text.multY = multY;
  gfx.text.divY = divY;
  gfx.text.userSize = true;
}

void SetTextJustify(int horiz, int vert) {
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
    gfx.result = grError;
    return;
  }
  gfx.text.horiz = horiz;
  gfx.text.vert = vert;
}

void OutTextXY(int x, int y, const char* text) { drawText(x, y, text); }

void OutText(const char* text) {
  drawText(gfx.cpX, gfx.cpY, text);
  if (text != nullptr && gfx.text.horiz == LeftText) gfx.cpX = clampCoord(gfx.cpX + widthOf(text));
}

int TextWidth(const char* text) { return text == nullptr ? 0 : clampCoord(widthOf(text)); }
int TextHeight(const char* text) { return text == nullptr ? 0 : static_cast<int>(textHeightNow()); }

void setFontHeaderName(FontImage* image, const char name[4]) {
  if (image == nullptr || image->data == nullptr || image->size < 4) return;
  std::memcpy(const_cast<uint8_t*>(image->data), name, 4);
}
