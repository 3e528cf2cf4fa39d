// Conversion of the built-in 16-colour picture (library image format, intensity
// plane first) to the 256-, 4- and 2-colour image formats of the library.
#include "pcx/logo_convert.h"

#include <cstring>

namespace {

// 2-bit field (CGA) and bit (mono) masks per colour number: the pixel takes the
// mask's bits at its own position, so 01h lights only the byte's last pixel and
// the mid colours come out as a light dot texture.
constexpr uint8_t CgaMasks[16] = {0x00, 0x01, 0x01, 0x55, 0x01, 0x01, 0xAA, 0xFF,
                                  0xAA, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};
constexpr uint8_t MonoMasks[16] = {0x00, 0x01, 0x01, 0xFF, 0x01, 0x01, 0xFF, 0xFF,
                                   0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};

struct LogoShape {
  int width = 0;
  int height = 0;
  int planeBytes = 0;  // bytes of one plane of one source row
};

LogoShape shapeOf(const uint8_t* source) {
  LogoShape s;
  s.width = (source[0] | source[1] << 8) + 1;
  s.height = (source[2] | source[3] << 8) + 1;
  s.planeBytes = (s.width - 1) / 8 + 1;
  return s;
}

// m of pixel x of a source row: 8 x first plane + 4 x second + 2 x third + fourth.
inline int colourAt(const uint8_t* row, int planeBytes, int x) {
  const int byte = x >> 3, bit = 7 - (x & 7);
  return ((row[byte] >> bit) & 1) << 3 | ((row[planeBytes + byte] >> bit) & 1) << 2 |
         ((row[2 * planeBytes + byte] >> bit) & 1) << 1 | ((row[3 * planeBytes + byte] >> bit) & 1);
}

// Packed formats: pixelsPerByte pixels a byte, each taking masks[m] at its position.
void convertPacked(const uint8_t* source, uint8_t* destination, const uint8_t masks[16],
                   int pixelsPerByte) {
  const LogoShape s = shapeOf(source);
  std::memcpy(destination, source, 4);
  const int bits = 8 / pixelsPerByte;
  const int outBytes = (s.width + pixelsPerByte - 1) / pixelsPerByte;
  const uint8_t* row = source + 4;
  uint8_t* out = destination + 4;
  for (int y = 0; y < s.height; ++y) {
    std::memset(out, 0, static_cast<size_t>(outBytes));
    for (int x = 0; x < s.width; ++x) {
      const int pos = x % pixelsPerByte;
      const uint8_t field = static_cast<uint8_t>(((1u << bits) - 1) << (8 - bits * (pos + 1)));
      out[x / pixelsPerByte] |= masks[colourAt(row, s.planeBytes, x)] & field;
    }
    row += 4 * s.planeBytes;
    out += outBytes;
  }
}

}  // namespace

uint32_t logoBytes16(int w, int h) {
  return 4u + static_cast<uint32_t>(h) * 4u * static_cast<uint32_t>((w - 1) / 8 + 1);
}
uint32_t logoBytes256(int w, int h) { return 4u + static_cast<uint32_t>(h) * static_cast<uint32_t>(w); }
uint32_t logoBytesCga(int w, int h) { return 4u + static_cast<uint32_t>(h) * static_cast<uint32_t>((w + 3) / 4); }
uint32_t logoBytesMono(int w, int h) { return 4u + static_cast<uint32_t>(h) * static_cast<uint32_t>((w + 7) / 8); }

// 240 + m: the program's own sixteen colours live in entries 240-255 there.
void convertLogoTo256(const uint8_t* source, uint8_t* destination) {
  const LogoShape s = shapeOf(source);
  std::memcpy(destination, source, 4);
  const uint8_t* row = source + 4;
  uint8_t* out = destination + 4;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) out[x] = static_cast<uint8_t>(240 + colourAt(row, s.planeBytes, x));
    row += 4 * s.planeBytes;
    out += s.width;
  }
}

void convertLogoToCga(const uint8_t* source, uint8_t* destination) {
  convertPacked(source, destination, CgaMasks, 4);
}

void convertLogoToMono(const uint8_t* source, uint8_t* destination) {
  convertPacked(source, destination, MonoMasks, 8);
}
