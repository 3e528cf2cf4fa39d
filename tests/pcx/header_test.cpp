// Tests of the PCX header's byte layout.
#include <gtest/gtest.h>

#include <cstring>

#include "pcx/pcx_header.h"

namespace {

TEST(PcxHeaderLayout, FieldsAtTheirOffsets) {
  uint8_t bytes[PcxHeaderSize];
  // Multiplying by 7 modulo 256 repeats no value within the header, so a field read from a wrong
  // offset cannot match by chance: byte 36 holds 255 and byte 37 wraps to 6.
  for (size_t i = 0; i < PcxHeaderSize; ++i) bytes[i] = uint8_t(i * 7 + 3);
  PcxHeader h;
  parsePcxHeader(bytes, h);
  EXPECT_EQ(h.Manufacturer, bytes[0]);
  EXPECT_EQ(h.Version, bytes[1]);
  EXPECT_EQ(h.Encoding, bytes[2]);
  EXPECT_EQ(h.BitsPerPixel, bytes[3]);
  EXPECT_EQ(uint16_t(h.Xmin), bytes[4] | bytes[5] << 8);
  EXPECT_EQ(uint16_t(h.Ymax), bytes[10] | bytes[11] << 8);
  EXPECT_EQ(h.VDpi, bytes[14] | bytes[15] << 8);
  EXPECT_EQ(h.Colormap[0], bytes[16]);
  EXPECT_EQ(h.Colormap[47], bytes[63]);
  EXPECT_EQ(h.Reserved, bytes[64]);
  EXPECT_EQ(h.NPlanes, bytes[65]);
  EXPECT_EQ(h.BytesPerLine, bytes[66] | bytes[67] << 8);
  EXPECT_EQ(h.PaletteInfo, bytes[68] | bytes[69] << 8);
  EXPECT_EQ(h.Filler[57], bytes[127]);
  // The round trip also covers fields not compared above, such as Xmax, and would expose a byte
  // that parsing or storing drops.
  uint8_t back[PcxHeaderSize];
  storePcxHeader(h, back);
  EXPECT_EQ(std::memcmp(bytes, back, PcxHeaderSize), 0);
}

TEST(PcxHeaderLayout, SignedCorners) {
  uint8_t bytes[PcxHeaderSize] = {};
  // FFFEh must come back as -2; an unsigned read would give 65534. 7FFFh is the largest positive
  // value.
  bytes[4] = 0xFE; bytes[5] = 0xFF;    // Xmin -2
  bytes[8] = 0xFF; bytes[9] = 0x7F;    // Xmax 32767
  PcxHeader h;
  parsePcxHeader(bytes, h);
  EXPECT_EQ(h.Xmin, -2);
  EXPECT_EQ(h.Xmax, 32767);
}

}  // namespace
