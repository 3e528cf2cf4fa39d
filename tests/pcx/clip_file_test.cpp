// Tests of the clip table and its clip file: layout on disk, limits on reading,
// and replacing a clip file without losing the old one.
#include <gtest/gtest.h>

#include <string>

#include "files/listing.h"
#include "pcx/clip_file.h"
#include "pcx/disk_check.h"
#include "platform/dos_fixture.h"

namespace {

// Gives the same answer whatever it is asked, so a test with a failing disk runs on without a
// user.
uint16_t answerCancel(uint16_t) { return 0x2E43; }

// The clip table and current path are globals shared by the tests, so each test starts from an
// empty table on C:.
class ClipFile : public DosDrives {
 protected:
  void SetUp() override {
    DosDrives::SetUp();
    std::snprintf(currentPath, sizeof currentPath, "C:\\");
    clearClipTable();
  }
  void TearDown() override {
    // The prompt hook and the injected failure are global too; left set, they would leak into the
    // next test.
    setDiskErrorPrompt(nullptr);
    dosInjectWriteFailure(0, 0);
    DosDrives::TearDown();
  }
  // Corners are stored exactly as given, even reversed, so ordering them is left to the code under
  // test.
  static ClipRecord record(int x1, int y1, int x2, int y2, const char* name) {
    ClipRecord r;
    r.x1 = int16_t(x1);
    r.y1 = int16_t(y1);
    r.x2 = int16_t(x2);
    r.y2 = int16_t(y2);
    setClipRecordName(r, name);
    return r;
  }
};

// The size is a 2-byte count plus three records of 22 bytes: four 16-bit corners, a name length
// byte and 13 bytes more. The second record therefore starts at 2 + 22 = 24.
TEST_F(ClipFile, ThreeClipsMakeSixtyEightBytes) {
  ASSERT_TRUE(appendClip(record(10, 20, 30, 40, "HEAD")));
  ASSERT_TRUE(appendClip(record(300, 5, 2, 1, "BACKWARD")));   // corners get ordered
  ASSERT_TRUE(appendClip(record(0, 0, 639, 479, "ALL")));
  ASSERT_TRUE(writeClipFile("C:\\CAT.clp"));
  const std::string bytes = readHost(root / "CAT.CLP");
  ASSERT_EQ(bytes.size(), 68u);
  // The explicit length keeps the embedded zeros; without it the string would end after its first
  // byte.
  const std::string first("\x03\x00\x0a\x00\x14\x00\x1e\x00\x28\x00\x04HEAD\0\0\0\0\0\0\0\0\0", 22);
  EXPECT_EQ(bytes.substr(0, 22), first);
  EXPECT_EQ(uint8_t(bytes[24]), 2);   // x1 of the second record, after ordering
  EXPECT_EQ(uint8_t(bytes[28]), 44);  // x2 = 300 = 012Ch
  EXPECT_EQ(uint8_t(bytes[29]), 1);

  clearClipTable();
  ASSERT_TRUE(readClipFile("CAT.clp"));
  ASSERT_EQ(clipTable.count, 3);
  char name[13];
  clipRecordName(clipTable.records[1], name);
  EXPECT_STREQ(name, "BACKWARD");
  EXPECT_EQ(clipTable.records[2].x2, 639);
}

TEST_F(ClipFile, ClearedTableWritesTwoZeroBytes) {
  appendClip(record(1, 1, 2, 2, "A"));
  ASSERT_TRUE(writeClipFile("C:\\CAT.clp"));
  clearClipTable();
  // The second write replaces a 24-byte file, so a leftover tail would show.
  ASSERT_TRUE(writeClipFile("C:\\CAT.clp"));
  EXPECT_EQ(readHost(root / "CAT.CLP"), std::string("\0\0", 2));
}

TEST_F(ClipFile, TableHoldsThirty) {
  for (int i = 0; i < ClipTableCapacity; ++i) ASSERT_TRUE(appendClip(record(i, i, i, i, "X")));
  EXPECT_FALSE(appendClip(record(0, 0, 1, 1, "Y")));
  EXPECT_EQ(clipTable.count, 30);
}

TEST_F(ClipFile, ReadingIsBoundedWhateverTheFileSays) {
  struct Case {
    const char* what;
    std::string bytes;
    int count;
  };
  // The table needs only 2 + 30 * 22 = 662 bytes, so both the count and the file length exceed it.
  std::string big(2000, '\x07');   // count 0707h and names of length 7
  std::string oneByte("\x05", 1);
  // The literal is split after \xff because A to F would be read as further hex digits.
  std::string longName("\x01\x00\0\0\0\0\0\0\0\0\xff" "ABCDEFGHIJKLM", 2 + 22);
  const Case cases[] = {
      {"longer than the table, count above 30", big, 30},
      {"a single byte", oneByte, 0},
      {"empty", std::string(), 0},
      {"name length byte beyond 12", longName, 1},
  };
  for (const Case& c : cases) {
    writeHost(root / "BAD.CLP", c.bytes);
    EXPECT_TRUE(readClipFile("BAD.clp")) << c.what;
    EXPECT_EQ(clipTable.count, c.count) << c.what;
    // Checks every slot, including those past the count.
    for (const ClipRecord& r : clipTable.records) EXPECT_LE(r.name[0], 12) << c.what;
  }
  // The last case left one clip, so a count of 0 shows that a failed open also empties the table.
  EXPECT_FALSE(readClipFile("NONE.clp"));
  EXPECT_EQ(clipTable.count, 0);
  EXPECT_EQ(takeResultCode(), 0);
}

TEST_F(ClipFile, FailedWriteKeepsTheOldFile) {
  writeHost(root / "CAT.CLP", std::string("\x01\x00", 2) + std::string(22, 'k'));
  appendClip(record(1, 2, 3, 4, "NEW"));
  setDiskErrorPrompt(answerCancel);
  // The prompt is replaced first because the injected failure may call it.
  dosInjectWriteFailure(1, DosDiskFull);
  EXPECT_FALSE(writeClipFile("C:\\CAT.clp"));
  EXPECT_EQ(readHost(root / "CAT.CLP"), std::string("\x01\x00", 2) + std::string(22, 'k'));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);   // no temporary file left behind
}

}  // namespace
