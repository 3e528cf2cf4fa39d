// Palette hardware of the emulated adapter: the 16 palette registers with overscan and
// the 256-entry DAC with 6-bit components, and the BIOS services that load them.
#include <cstring>
#include "platform/video/video_state.h"

static bool hasDac() { return video.config.kind == AdapterKind::Vga || video.config.kind == AdapterKind::Mcga; }
static bool hasPaletteRegisters() {
  const AdapterKind k = video.config.kind;
  return k == AdapterKind::Ega || k == AdapterKind::Ega64 || k == AdapterKind::Vga;
}

static void setDac(int i, int r, int g, int b) {
  video.dac[i * 3 + 0] = static_cast<uint8_t>(r);
  video.dac[i * 3 + 1] = static_cast<uint8_t>(g);
  video.dac[i * 3 + 2] = static_cast<uint8_t>(b);
}

// rgbRGB: bits 2,1,0 the primary (two-thirds) red, green, blue; bits 5,4,3 the secondary third.
void loadEgaColoursIntoDac() {
  for (int i = 0; i < 64; ++i) {
    const int r = ((i >> 2) & 1) * 42 + ((i >> 5) & 1) * 21;
    const int g = ((i >> 1) & 1) * 42 + ((i >> 4) & 1) * 21;
    const int b = (i & 1) * 42 + ((i >> 3) & 1) * 21;
    setDac(i, r, g, b);
  }
}

// The 256-colour mode's table: the sixteen standard colours, a grey ramp, then 24 hues
// at three saturations and three brightnesses, and black at the end.
void loadDefault256Dac() {
  static const uint8_t standard[16][3] = {
      {0, 0, 0},   {0, 0, 42},  {0, 42, 0},  {0, 42, 42},  {42, 0, 0},  {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) setDac(i, standard[i][0], standard[i][1], standard[i][2]);
  for (int i = 0; i < 16; ++i) {
    const int v = (i * 63 + 7) / 15;
    setDac(16 + i, v, v, v);
  }
  static const int brightness[3] = {63, 28, 16};
  static const int floorPart[3] = {0, 50, 70};  // percent of the brightness the weakest component keeps
  int index = 32;
  for (int level = 0; level < 3; ++level) {
    for (int sat = 0; sat < 3; ++sat) {
      const int hi = brightness[level];
      const int lo = hi * floorPart[sat] / 100;
      // Walk the hexagon blue, magenta, red, yellow, green, cyan in 24 steps.
      for (int t = 0; t < 24; ++t) {
        const int edge = t / 4;
        const int up = lo + (hi - lo) * (t % 4) / 4;
        const int down = hi - (hi - lo) * (t % 4) / 4;
        int r = lo, g = lo, b = lo;
        switch (edge) {
          case 0: b = hi; r = up; break;
          case 1: r = hi; b = down; break;
          case 2: r = hi; g = up; break;
          case 3: g = hi; r = down; break;
          case 4: g = hi; b = up; break;
          default: b = hi; g = down; break;
        }
        setDac(index++, r, g, b);
      }
    }
  }
  for (; index < 256; ++index) setDac(index, 0, 0, 0);
}

void loadPowerOnDac() {
  loadDefault256Dac();
  loadEgaColoursIntoDac();
}

void biosSetAllPaletteRegisters(const uint8_t regs[17]) {
  if (!hasPaletteRegisters()) return;
  for (int i = 0; i < 17; ++i) video.palette[i] = regs[i] & 0x3F;
  ++video.changes;
}

void biosGetPaletteRegisters(uint8_t regs[17]) { std::memcpy(regs, video.palette, 17); }

void biosSetDacBlock(int first, int count, const uint8_t* rgb) {
  if (!hasDac() || rgb == nullptr || first < 0 || count <= 0 || first > 255) return;
  if (count > 256 - first) count = 256 - first;
  for (int i = 0; i < count * 3; ++i) video.dac[first * 3 + i] = rgb[i] & 0x3F;
  ++video.changes;
}

void biosGetDacBlock(int first, int count, uint8_t* rgb) {
  if (!hasDac() || rgb == nullptr || first < 0 || count <= 0 || first > 255) return;
  if (count > 256 - first) count = 256 - first;
  std::memcpy(rgb, video.dac + first * 3, static_cast<size_t>(count) * 3);
}

const uint8_t* dacTableRaw() { return video.dac; }
const uint8_t* paletteRegistersRaw() { return video.palette; }
