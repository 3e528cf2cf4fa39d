// Photo-like test pictures for the benchmarks: a fractal cloud (value noise over
// six octaves, with a little grain) reduced to 256 palette colours in no
// particular order, as a colour-reducing program leaves a scanned or rendered
// picture: few runs, and a quarter of the bytes of C0h or more. Its 16-colour
// copy keeps only the top four bits of each colour number.
//
// The cloud's runs are not those of a real photo reduced to 256 colours: such a
// picture (a 4000 x 3000 fractal plasma as an image program makes it, reduced
// and written as PCX) has 91% of its bytes at C0h or more, since the reduction
// gave the colours it uses most the high numbers. Of its codes 13% are literal
// bytes and 63% runs of one (a colour of C0h or more), 15% runs of two, 4% of
// three, 2% of four and 2% longer, mostly up to ten. `grain` draws runs with
// those lengths and colours at random, which a decoder cannot predict any
// better than the real picture's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace photo {

inline uint32_t hash(uint32_t x, uint32_t y, uint32_t salt) {
  uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ salt * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  return h ^ (h >> 15);
}

// 8-bit colour numbers, row by row.
inline std::vector<uint8_t> cloud(int width, int height) {
  std::vector<uint8_t> px(size_t(width) * size_t(height));
  uint8_t order[256];
  for (int i = 0; i < 256; ++i) order[i] = uint8_t(i);
  for (int i = 255; i > 0; --i) {
    const int j = int(hash(uint32_t(i), 7, 99) % uint32_t(i + 1));
    const uint8_t t = order[i];
    order[i] = order[j];
    order[j] = t;
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int value = 0, amplitude = 128;
      for (int octave = 0, cell = 512; octave < 6; ++octave, cell /= 2, amplitude /= 2) {
        const uint32_t cx = uint32_t(x / cell), cy = uint32_t(y / cell);
        const int fx = x % cell, fy = y % cell;
        auto corner = [&](uint32_t dx, uint32_t dy) { return int(hash(cx + dx, cy + dy, uint32_t(octave)) % 256); };
        const int top = corner(0, 0) * (cell - fx) + corner(1, 0) * fx;
        const int bottom = corner(0, 1) * (cell - fx) + corner(1, 1) * fx;
        value += (top * (cell - fy) + bottom * fy) / cell / cell * amplitude / 256;
      }
      value += int(hash(uint32_t(x), uint32_t(y), 1234) % 3) - 1;   // grain
      value = value < 0 ? 0 : value > 255 ? 255 : value;
      px[size_t(y) * size_t(width) + size_t(x)] = order[value];
    }
  return px;
}

// Runs a line at a time with the lengths of a reduced photo: of every 10000
// runs, 7574 are one pixel long, 1567 two, 470 three and so on up to 40.
inline std::vector<uint8_t> grain(int width, int height) {
  struct Length {
    int upTo;   // runs drawn below this many in 10000
    int pixels;
  };
  static constexpr Length lengths[] = {{7574, 1}, {9141, 2}, {9611, 3}, {9803, 4}, {9889, 5}, {9934, 6},
                                       {9959, 7}, {9973, 8}, {9982, 9}, {9988, 10}, {9992, 11}, {9994, 12},
                                       {9997, 16}, {9999, 24}, {10000, 40}};
  std::vector<uint8_t> px(size_t(width) * size_t(height));
  uint32_t n = 0, colour = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width;) {
      const uint32_t r = hash(n++, uint32_t(y), 4321);
      int pixels = 1;
      for (const Length& l : lengths)
        if (int(r % 10000) < l.upTo) {
          pixels = l.pixels;
          break;
        }
      // Five colours in six C0h or more, none the same as the run before.
      const uint32_t pick = hash(n, uint32_t(y), 8765);
      uint32_t next = pick % 6 != 0 ? 0xC0 + (pick >> 8) % 64 : (pick >> 8) % 0xC0;
      if (next == colour) next ^= 1;
      colour = next;
      for (; pixels > 0 && x < width; --pixels, ++x) px[size_t(y) * size_t(width) + size_t(x)] = uint8_t(colour);
    }
  return px;
}

}  // namespace photo
