// Tests of the run-length decoder over the buffered file input: runs, runs cut
// at the line's end, runs split across the blocks read from the file, files that end early,
// and read errors answered with Continue or Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcx/disk_check.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_io.h"
#include "platform/dos_fixture.h"

namespace {

// Writes a few bytes to a file on the test drive, opens it as picture input and decodes lines of a
// chosen length, checking the bytes, the whole-line flag and pcxStatus. The input position carries
// over between lines, so open comes before line and the order of line calls matters.
// scriptedAnswer stands in for the disk error box: it counts its calls in prompts and returns
// whatever the test put in answer.
int prompts = 0;
uint16_t answer = 0;
uint16_t scriptedAnswer(uint16_t) {
  ++prompts;
  return answer;
}

class Decode : public DosDrives {
 protected:
  int handle = -1;
  void SetUp() override {
    DosDrives::SetUp();
    prompts = 0;
    setDiskErrorPrompt(scriptedAnswer);
    pcxStatus = 0;
  }
  void TearDown() override {
    // A handle of -1 means no file is open; a test that closes its own file sets it back so it is
    // not closed twice.
    if (handle >= 0) dosClose(handle);
    dosInjectReadFailure(0, 0);
    setDiskErrorPrompt(nullptr);
    DosDrives::TearDown();
  }
  void open(const std::vector<uint8_t>& data) {
    writeHost(root / "D.PCX", std::string(data.begin(), data.end()));
    ASSERT_EQ(dosOpen("C:\\D.PCX", OpenRead, handle), 0);
    startPcxInput(handle);
  }
  std::vector<uint8_t> line(uint32_t length, bool* whole = nullptr) {
    // The EEh fill makes zeros in the result provably the decoder's own.
    std::vector<uint8_t> out(length, 0xEE);
    bool ok = decodePcxLine(out.data(), length);
    if (whole != nullptr) *whole = ok;
    return out;
  }
};

TEST_F(Decode, RunsAndLiterals) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    std::vector<uint8_t> first, second;
  };
  // The low six bits of a byte from C0h up are the count: C5h 4 is five 4s, of which three fit and
  // two are dropped, so the next line starts at 1.
  const Case cases[] = {
      {"literals", {1, 2, 3, 4, 5, 6}, {1, 2, 3}, {4, 5, 6}},
      {"a run", {0xC3, 9, 0xC3, 8}, {9, 9, 9}, {8, 8, 8}},
      {"C0h stores nothing", {0xC0, 7, 1, 2, 3, 4, 5, 6}, {1, 2, 3}, {4, 5, 6}},
      {"a run past the line's end is cut", {0xC5, 4, 1, 2, 3}, {4, 4, 4}, {1, 2, 3}},
      {"a single byte of C0h or more as a run", {0xC1, 0xD0, 0xC2, 0xFF, 5, 6, 7, 8}, {0xD0, 0xFF, 0xFF}, {5, 6, 7}},
  };
  for (const Case& c : cases) {
    open(c.data);
    EXPECT_EQ(line(3), c.first) << c.what;
    EXPECT_EQ(line(3), c.second) << c.what;
    dosClose(handle);
    handle = -1;
  }
}

// A code whose value is in the next block read from the file, and one that ends
// exactly at a block's end; the block sizes of the past and of today.
TEST_F(Decode, RunSplitAcrossBlocks) {
  for (size_t block : {size_t(512), size_t(PcxInputBlockSize)}) {
    std::vector<uint8_t> data(block - 1, 1);
    data.push_back(0xC4);   // last byte of the first block
    data.push_back(0x55);   // first byte of the second
    data.push_back(2);
    open(data);
    EXPECT_EQ(line(uint32_t(block - 1)), std::vector<uint8_t>(block - 1, 1)) << block;
    EXPECT_EQ(line(5), (std::vector<uint8_t>{0x55, 0x55, 0x55, 0x55, 2})) << block;
    dosClose(handle);

    data.assign(block - 2, 3);
    data.insert(data.end(), {0xC3, 0xC9, 0xC2, 0xC8});
    open(data);
    std::vector<uint8_t> expected(block - 2, 3);
    expected.insert(expected.end(), {0xC9, 0xC9, 0xC9, 0xC8, 0xC8});
    EXPECT_EQ(line(uint32_t(block + 3)), expected) << block;
    dosClose(handle);
    handle = -1;
  }
}

TEST_F(Decode, FileEndingEarlyLeavesZeros) {
  open({0xC2, 7, 3});
  bool whole = true;
  EXPECT_EQ(line(6, &whole), (std::vector<uint8_t>{7, 7, 3, 0, 0, 0}));
  EXPECT_FALSE(whole);
  EXPECT_TRUE(pcxInputEnded());
  EXPECT_EQ(pcxStatus, 0);
  EXPECT_EQ(line(2, &whole), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(prompts, 0);
}

TEST_F(Decode, ReadErrorContinueRetriesCancelAbandons) {
  std::vector<uint8_t> data(600, 9);
  open(data);
  answer = 0x184F;   // Continue
  dosInjectReadFailure(1, DosReadFault);
  bool whole = false;
  EXPECT_EQ(line(600, &whole), data);
  EXPECT_TRUE(whole);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(pcxStatus, 0);   // the retry worked: nothing is left to end the load

  dosClose(handle);
  open(data);
  answer = 0x2E43;   // Cancel
  dosInjectReadFailure(1, DosReadFault);
  EXPECT_EQ(line(4, &whole), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_FALSE(whole);
  // The box's answer code itself becomes the status.
  EXPECT_EQ(pcxStatus, int16_t(0x2E43));
}

}  // namespace
