// Turns the emulated adapter's memory and palette into RGB frames: one row converter
// per memory layout, each driven by a small colour table built once per frame.
//
// Colour paths: CGA 320x200 through the colour select register (3D9h); the 2-colour
// modes black and white; 16-colour planar modes through the palette registers (EGA:
// rgbRGB in every mode; VGA: register -> DAC); 256 colours via the DAC.
#include "platform/display/display.h"
#include <cstring>
#include "platform/video/adapter.h"

namespace {

// Byte i of spread[b] is bit (7 - i) of b: eight pixels of one plane byte, leftmost first.
struct SpreadTable {
  uint64_t v[256];
  constexpr SpreadTable() : v() {
    for (int b = 0; b < 256; ++b) {
      uint64_t s = 0;
      for (int i = 0; i < 8; ++i)
        if (b & (0x80 >> i)) s |= uint64_t{1} << (8 * i);
      v[b] = s;
    }
  }
};
constexpr SpreadTable spread;

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

uint32_t dacColour(int index) {
  const uint8_t* d = dacTableRaw() + (index & 0xFF) * 3;
  auto up = [](uint8_t v) { return static_cast<uint32_t>(((v & 0x3F) << 2) | ((v & 0x3F) >> 4)); };
  return rgb(up(d[0]), up(d[1]), up(d[2]));
}

// The sixteen colours of a CGA (IRGB) monitor; colour 6 is shown as brown.
uint32_t irgbColour(int c) {
  if ((c & 15) == 6) return rgb(0xAA, 0x55, 0x00);
  const uint32_t i = (c & 8) ? 0x55 : 0;
  return rgb(((c & 4) ? 0xAA : 0) + i, ((c & 2) ? 0xAA : 0) + i, ((c & 1) ? 0xAA : 0) + i);
}

uint32_t rgbRGBColour(int v) {
  const uint32_t r = ((v & 4) ? 0xAA : 0) + ((v & 32) ? 0x55 : 0);
  const uint32_t g = ((v & 2) ? 0xAA : 0) + ((v & 16) ? 0x55 : 0);
  const uint32_t b = ((v & 1) ? 0xAA : 0) + ((v & 8) ? 0x55 : 0);
  return rgb(r, g, b);
}

bool isEgaKind() { return adapterKind() == AdapterKind::Ega || adapterKind() == AdapterKind::Ega64; }

// The colour of pixel value c (0-15) in a 16-colour planar mode.
uint32_t planarColour(int c) {
  const uint8_t reg = paletteRegistersRaw()[c & 15];
  if (isEgaKind()) return rgbRGBColour(reg);
  return dacColour(reg & 0x3F);
}

uint32_t cgaColour(int c) {
  const uint8_t select = cgaColourSelect();
  if ((c & 3) == 0) return irgbColour(select & 15);
  const int base = (select & 0x20) ? 1 : 0;  // palette 1: cyan, magenta, white; 0: green, red, brown
  const int colour = base ? (2 * (c & 3) + 1) : (2 * (c & 3));
  return irgbColour(colour | ((select & 0x10) ? 8 : 0));
}

constexpr uint32_t black = 0, white = rgb(0xFF, 0xFF, 0xFF);

void renderPlanar(uint32_t* out, int width, int height, int stride, const uint32_t colours[16]) {
  const uint8_t* p0 = planeMemory(0);
  const uint8_t* p1 = planeMemory(1);
  const uint8_t* p2 = planeMemory(2);
  const uint8_t* p3 = planeMemory(3);
  const int bytes = width / 8;
  for (int y = 0; y < height; ++y) {
    const int row = y * stride;
    for (int x = 0; x < bytes; ++x) {
      const int o = row + x;
      const uint64_t idx = spread.v[p0[o]] | (spread.v[p1[o]] << 1) | (spread.v[p2[o]] << 2) | (spread.v[p3[o]] << 3);
      for (int i = 0; i < 8; ++i) out[i] = colours[(idx >> (8 * i)) & 15];
      out += 8;
    }
  }
}

void renderCga4(uint32_t* out) {
  uint32_t colours[4];
  for (int c = 0; c < 4; ++c) colours[c] = cgaColour(c);
  const uint8_t* mem = cgaMemory();
  for (int y = 0; y < 200; ++y) {
    const uint8_t* row = mem + (y & 1) * 8192 + (y >> 1) * 80;
    for (int x = 0; x < 80; ++x) {
      const uint8_t b = row[x];
      out[0] = colours[b >> 6];
      out[1] = colours[(b >> 4) & 3];
      out[2] = colours[(b >> 2) & 3];
      out[3] = colours[b & 3];
      out += 4;
    }
  }
}

void renderBits(uint32_t* out, const uint8_t* mem, int height, bool interlaced) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = interlaced ? mem + (y & 1) * 8192 + (y >> 1) * 80 : mem + y * 80;
    for (int x = 0; x < 80; ++x) {
      const uint64_t bits = spread.v[row[x]];
      for (int i = 0; i < 8; ++i) out[i] = ((bits >> (8 * i)) & 1) ? white : black;
      out += 8;
    }
  }
}

void render256(uint32_t* out) {
  uint32_t colours[256];
  for (int c = 0; c < 256; ++c) colours[c] = dacColour(c);
  const uint8_t* mem = linearMemory();
  for (int i = 0; i < 320 * 200; ++i) out[i] = colours[mem[i]];
}

// The colour index of one pixel as stored in video memory, and how many bits it has.
int pixelIndex(uint8_t mode, int x, int y) {
  switch (mode) {
    case HwCga320x4: return (cgaMemory()[(y & 1) * 8192 + (y >> 1) * 80 + x / 4] >> (6 - 2 * (x & 3))) & 3;
    case HwCga640x2: return (cgaMemory()[(y & 1) * 8192 + (y >> 1) * 80 + x / 8] >> (7 - (x & 7))) & 1;
    case HwMono640x480: return (linearMemory()[y * 80 + x / 8] >> (7 - (x & 7))) & 1;
    case HwMcga256: return linearMemory()[y * 320 + x];
    default: {
      const int o = y * (mode == HwEga320x16 ? 40 : 80) + x / 8;
      int v = 0;
      for (int p = 0; p < 4; ++p) v |= ((planeMemory(p)[o] >> (7 - (x & 7))) & 1) << p;
      return v;
    }
  }
}

uint32_t indexColour(uint8_t mode, int c) {
  switch (mode) {
    case HwCga320x4: return cgaColour(c);
    case HwCga640x2:
    case HwMono640x480: return c ? white : black;
    case HwMcga256: return dacColour(c);
    default: return planarColour(c);
  }
}

}  // namespace

ScreenSize displaySize() {
  switch (biosGetMode()) {
    case HwCga320x4:
    case HwEga320x16:
    case HwMcga256: return {320, 200};
    case HwCga640x2:
    case HwEga640x200: return {640, 200};
    case HwEga640x350: return {640, 350};
    case HwMono640x480:
    case HwVga640x480: return {640, 480};
    default: return {640, 400};
  }
}

void renderScreen(uint32_t* out) {
  const uint8_t mode = biosGetMode();
  const ScreenSize size = displaySize();
  switch (mode) {
    case HwCga320x4: renderCga4(out); return;
    case HwCga640x2: renderBits(out, cgaMemory(), 200, true); return;
    case HwMono640x480: renderBits(out, linearMemory(), 480, false); return;
    case HwMcga256: render256(out); return;
    case HwEga320x16:
    case HwEga640x200:
    case HwEga640x350:
    case HwVga640x480: {
      uint32_t colours[16];
      for (int c = 0; c < 16; ++c) colours[c] = planarColour(c);
      renderPlanar(out, size.width, size.height, mode == HwEga320x16 ? 40 : 80, colours);
      return;
    }
    default:
      std::memset(out, 0, sizeof(uint32_t) * static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
      return;
  }
}

// The pointer works on colour indexes as the mouse driver does on video memory: the
// screen mask ANDs the pixel's value, the cursor mask XORs it; the result is shown
// through the current palette. In the 320-pixel CGA mode two mask bits make a pixel.
void overlayPointer(uint32_t* frame, int x, int y, int hotX, int hotY, const uint16_t screenMask[16],
                    const uint16_t cursorMask[16]) {
  const uint8_t mode = biosGetMode();
  const ScreenSize size = displaySize();
  if (mode == HwText80 || size.width <= 0) return;
  const bool pairs = mode == HwCga320x4;
  const int columns = pairs ? 8 : 16;
  const int all = mode == HwMcga256 ? 0xFF : (mode == HwCga640x2 || mode == HwMono640x480) ? 1 : 15;
  const int left = x - hotX, top = y - hotY;
  for (int r = 0; r < 16; ++r) {
    const int py = top + r;
    if (py < 0 || py >= size.height) continue;
    for (int c = 0; c < columns; ++c) {
      const int px = left + c;
      if (px < 0 || px >= size.width) continue;
      int andBits, xorBits;
      if (pairs) {
        andBits = (screenMask[r] >> (14 - 2 * c)) & 3;
        xorBits = (cursorMask[r] >> (14 - 2 * c)) & 3;
      } else {
        andBits = ((screenMask[r] >> (15 - c)) & 1) ? all : 0;
        xorBits = ((cursorMask[r] >> (15 - c)) & 1) ? all : 0;
      }
      if (andBits == (pairs ? 3 : all) && xorBits == 0) continue;
      const int v = (pixelIndex(mode, px, py) & andBits) ^ xorBits;
      frame[py * size.width + px] = indexColour(mode, v);
    }
  }
}
