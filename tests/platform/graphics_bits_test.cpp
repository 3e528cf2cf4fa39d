// Tests of the bit-stream combining behind screen images against a bit-by-bit model,
// over every alignment of source and destination and with exact-size sources.
#include <gtest/gtest.h>
#include <vector>
#include "platform/graphics/graphics_state.h"

namespace {

// Bits are combined by combineBits and then read back one at a time, counting from the highest bit
// of each byte, to be compared with the result worked out singly for each bit. The first test runs
// through operations, alignments and lengths; the second fixes what happens when the source is
// shorter than the request.
int bitAt(const std::vector<uint8_t>& v, long i) { return (v[static_cast<size_t>(i >> 3)] >> (7 - (i & 7))) & 1; }

TEST(GraphicsBits, CombiningMatchesABitByBitModel) {
  const int ops[] = {CopyPut, XorPut, OrPut, AndPut, NotPut};
  for (int op : ops) {
    // Offsets 0 to 11 cover all eight positions within a byte and some starts in the second byte.
    for (long srcBit = 0; srcBit < 12; ++srcBit) {
      for (long destBit = 0; destBit < 12; ++destBit) {
        for (long nbits : {1L, 3L, 7L, 8L, 9L, 15L, 16L, 17L, 40L, 61L}) {
          // Bit 5 with 8 bits gives (5 + 8 + 7) / 8 = 2 bytes, so the source has no spare byte
          // behind the last one needed.
          const long srcBytes = (srcBit + nbits + 7) / 8;  // exactly what holds the bits
          std::vector<uint8_t> src(static_cast<size_t>(srcBytes));
          for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>(0x9D * (i + 1) + srcBit);
          std::vector<uint8_t> dest(12), before;
          for (size_t i = 0; i < dest.size(); ++i) dest[i] = static_cast<uint8_t>(0x5A ^ (i * 37));
          before = dest;
          combineBits(dest.data(), destBit, src.data(), srcBit, srcBytes, nbits, op);
          // The whole destination is compared, so bits before and after the range must keep their
          // old value. The furthest range ends at 11 + 61 = 72, well inside the 96 bits.
          for (long i = 0; i < 96; ++i) {
            const int old = bitAt(before, i);
            int want = old;
            if (i >= destBit && i < destBit + nbits) {
              const int s = bitAt(src, srcBit + i - destBit);
              switch (op) {
                case XorPut: want = old ^ s; break;
                case OrPut: want = old | s; break;
                case AndPut: want = old & s; break;
                case NotPut: want = !s; break;
                default: want = s; break;
              }
            }
            ASSERT_EQ(bitAt(dest, i), want) << "op " << op << " src " << srcBit << " dest " << destBit << " n " << nbits
                                            << " bit " << i;
          }
        }
      }
    }
  }
}

TEST(GraphicsBits, BitsBeyondTheSourceReadAsZero) {
  const uint8_t src[1] = {0xFF};
  std::vector<uint8_t> dest(3, 0xFF);
  // Sixteen bits are asked of a one-byte source. Its eight ones land on bits 4 to 11 and zeros
  // fill bits 12 to 19, while the outer four bits on either side stay set.
  combineBits(dest.data(), 4, src, 0, 1, 16, CopyPut);
  EXPECT_EQ(dest[0], 0xFF);
  EXPECT_EQ(dest[1], 0xF0);
  EXPECT_EQ(dest[2], 0x0F);
}

}  // namespace
