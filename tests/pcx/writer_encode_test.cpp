// Tests of the run-length encoder: runs of at most 63, bytes of C0h and more
// always as runs, lines encoded each by itself, and its output read back by the decoder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcx/pcx_io.h"
#include "platform/dos_fixture.h"

namespace {

std::vector<uint8_t> encode(const std::vector<uint8_t>& line) {
  std::vector<uint8_t> out(2 * line.size() + 2);
  out.resize(encodePcxRun(line.data(), line.size(), out.data()));
  return out;
}

TEST(Encode, Cases) {
  struct Case {
    const char* what;
    std::vector<uint8_t> line, code;
  };
  const Case cases[] = {
      {"64 x 41h", std::vector<uint8_t>(64, 0x41), {0xFF, 0x41, 0x41}},
      {"64 x D0h", std::vector<uint8_t>(64, 0xD0), {0xFF, 0xD0, 0xC1, 0xD0}},
      {"single D0h", {0xD0}, {0xC1, 0xD0}},
      {"single 3Fh", {0x3F}, {0x3F}},
      {"C0h alone", {0xC0}, {0xC1, 0xC0}},
      {"mixed", {1, 1, 2, 0xC0, 0xC0, 3}, {0xC2, 1, 2, 0xC2, 0xC0, 3}},
      {"126 equal bytes", std::vector<uint8_t>(126, 0), {0xFF, 0, 0xFF, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(encode(c.line), c.code) << c.what;
}

using EncodeFile = DosDrives;

TEST_F(EncodeFile, LinesThroughTheBufferReadBackTheSame) {
  // Lines longer than the 512-byte buffer, with runs across its edges.
  std::vector<uint8_t> lines[3];
  for (int k = 0; k < 3; ++k) {
    lines[k].resize(700);
    for (size_t i = 0; i < lines[k].size(); ++i) lines[k][i] = uint8_t(i % 97 < 70 ? 0xC8 + k : i * 13);
  }
  int handle = -1;
  ASSERT_EQ(dosCreate("C:\\R.PCX", 0, handle), 0);
  startPcxOutput(handle, 700);
  for (const auto& l : lines) ASSERT_TRUE(encodePcxLine(l.data()));
  ASSERT_TRUE(flushPcxBuffer());
  dosClose(handle);
  ASSERT_EQ(dosOpen("C:\\R.PCX", OpenRead, handle), 0);
  startPcxInput(handle);
  for (const auto& l : lines) {
    std::vector<uint8_t> back(700);
    ASSERT_TRUE(decodePcxLine(back.data(), 700));
    EXPECT_EQ(back, l);
  }
  dosClose(handle);
}

}  // namespace
