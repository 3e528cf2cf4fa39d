// The PCX header's byte layout and the reader/writer status.
#include "pcx/pcx_header.h"

#include <cstring>

// Moves the 128-byte header to and from its fields at fixed offsets, 16-bit values low byte first;
// parsing and storing must agree on each offset, and neither checks a value.
int16_t pcxStatus = 0;

namespace {
// Bytes 34h 12h give 1234h whatever the host's byte order or the alignment of p.
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
void put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
}  // namespace

void parsePcxHeader(const uint8_t b[PcxHeaderSize], PcxHeader& h) {
  h.Manufacturer = b[0];
  h.Version = b[1];
  h.Encoding = b[2];
  h.BitsPerPixel = b[3];
  // The corners are signed: FFh FFh reads as -1, not 65535.
  h.Xmin = int16_t(get16(b + 4));
  h.Ymin = int16_t(get16(b + 6));
  h.Xmax = int16_t(get16(b + 8));
  h.Ymax = int16_t(get16(b + 10));
  h.HDpi = get16(b + 12);
  h.VDpi = get16(b + 14);
  std::memcpy(h.Colormap, b + 16, 48);
  h.Reserved = b[64];
  h.NPlanes = b[65];
  h.BytesPerLine = get16(b + 66);
  h.PaletteInfo = get16(b + 68);
  std::memcpy(h.Filler, b + 70, 58);
}

void storePcxHeader(const PcxHeader& h, uint8_t b[PcxHeaderSize]) {
  b[0] = h.Manufacturer;
  b[1] = h.Version;
  b[2] = h.Encoding;
  b[3] = h.BitsPerPixel;
  put16(b + 4, uint16_t(h.Xmin));
  put16(b + 6, uint16_t(h.Ymin));
  put16(b + 8, uint16_t(h.Xmax));
  put16(b + 10, uint16_t(h.Ymax));
  put16(b + 12, h.HDpi);
  put16(b + 14, h.VDpi);
  std::memcpy(b + 16, h.Colormap, 48);
  b[64] = h.Reserved;
  b[65] = h.NPlanes;
  put16(b + 66, h.BytesPerLine);
  put16(b + 68, h.PaletteInfo);
  // 70 + 58 = 128, so every byte of b is written and needs no clearing beforehand.
  std::memcpy(b + 70, h.Filler, 58);
}
