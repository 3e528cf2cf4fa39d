// Tests of DOS file handles: reading and writing, error codes, the pending result
// code, partial writes, injected failures, file times, devices and vectors, and
// large reads that bypass the handle's buffer.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "dos_fixture.h"

namespace {

using DosFiles = DosDrives;

// The check is an EXPECT because gtest's ASSERT macros need a function that returns void. A failed
// open is recorded and the test then goes on with whatever h holds.
int openOrFail(const char* path, uint8_t mode) {
  int h = -1;
  EXPECT_EQ(dosOpen(path, mode, h), 0) << path;
  return h;
}

TEST_F(DosFiles, ShortReadAtTheEndIsNoError) {
  std::string bytes(1000, '\0');
  // 7 is odd, so the byte values run through all 256 before they repeat, and a read that is a few
  // bytes off shows up.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  writeHost(root / "DATA.BIN", bytes);
  int h = openOrFail("C:\\DATA.BIN", OpenRead);
  char block[512];
  uint16_t done = 0;
  // 1000 bytes in blocks of 512 give 512, then 488. Both further reads at the end succeed with 0
  // bytes, so the end shows only in done, not in the code.
  const uint16_t expected[] = {512, 488, 0, 0};
  std::string got;
  for (uint16_t want : expected) {
    EXPECT_EQ(dosRead(h, block, sizeof block, done), 0);
    EXPECT_EQ(done, want);
    got.append(block, done);
  }
  EXPECT_EQ(got, bytes);
  EXPECT_EQ(takeResultCode(), 0);
  uint32_t size = 0, pos = 0;
  EXPECT_EQ(dosFileSize(h, size), 0);
  EXPECT_EQ(size, 1000u);
  // The negative offset wraps to an unsigned 32-bit value and must count backwards from the end:
  // 1000 - 769 = 231.
  EXPECT_EQ(dosSeek(h, -769, SeekEnd, pos), 0);
  EXPECT_EQ(pos, 231u);
  EXPECT_EQ(dosRead(h, block, 1, done), 0);
  EXPECT_EQ(block[0], bytes[231]);
  // The one-byte read moved the position to 232, so ten further is 242.
  EXPECT_EQ(dosSeek(h, 10, SeekCur, pos), 0);
  EXPECT_EQ(pos, 242u);
  dosClose(h);
}

TEST_F(DosFiles, ErrorCodes) {
  writeHost(root / "FILE.TXT", "x");
  writeHost(root / "LOCKED.TXT", "x");
  std::filesystem::permissions(root / "LOCKED.TXT", std::filesystem::perms::owner_read);
  std::filesystem::create_directories(root / "DIR");
  int h = -1;
  uint32_t pos = 0;
  uint16_t done = 0;
  char byte = 0;
  struct Case {
    const char* what;
    uint16_t code;
    // Filled by the call written in the table row itself.
    uint16_t got;
  };
  // Both handles stay open through the table. The file has one byte and the reader is at 0, so one
  // back from the position, or two back from the end (1 - 2), lies before the start.
  int reader = openOrFail("C:\\FILE.TXT", OpenRead);
  int writer = openOrFail("C:\\FILE.TXT", OpenWrite);
  // The calls run while this array is being built, in row order, and the loop below only compares.
  // A new row therefore sees the effects of the rows above it, and the handles it uses must be
  // opened before the array.
  const Case cases[] = {
      {"open missing", DosFileNotFound, dosOpen("C:\\NONE.TXT", OpenRead, h)},
      {"open in missing dir", DosPathNotFound, dosOpen("C:\\NODIR\\FILE.TXT", OpenRead, h)},
      {"file used as dir", DosPathNotFound, dosOpen("C:\\FILE.TXT\\X", OpenRead, h)},
      {"open directory", DosAccessDenied, dosOpen("C:\\DIR", OpenRead, h)},
      {"open root", DosAccessDenied, dosOpen("C:\\", OpenRead, h)},
      {"bad access mode", DosInvalidAccess, dosOpen("C:\\FILE.TXT", 3, h)},
      {"wildcard name", DosFileNotFound, dosOpen("C:\\*.TXT", OpenRead, h)},
      {"unmapped drive", DosInvalidDrive, dosOpen("Q:\\FILE.TXT", OpenRead, h)},
      {"read-only for writing", DosAccessDenied, dosOpen("C:\\LOCKED.TXT", OpenReadWrite, h)},
      {"create over read-only", DosAccessDenied, dosCreate("C:\\LOCKED.TXT", 0, h)},
      {"create over directory", DosAccessDenied, dosCreate("C:\\DIR", 0, h)},
      {"write on a read handle", DosAccessDenied, dosWrite(reader, "x", 1, done)},
      {"read on a write handle", DosAccessDenied, dosRead(writer, &byte, 1, done)},
      {"bad handle read", DosInvalidHandle, dosRead(99, &byte, 1, done)},
      {"bad handle close", DosInvalidHandle, dosClose(-1)},
      {"seek before start", DosSeekError, dosSeek(reader, uint32_t(-1), SeekCur, pos)},
      {"seek before start from the end", DosSeekError, dosSeek(reader, uint32_t(-2), SeekEnd, pos)},
      {"delete missing", DosFileNotFound, dosDelete("C:\\NONE.TXT")},
      {"delete read-only", DosAccessDenied, dosDelete("C:\\LOCKED.TXT")},
      {"delete directory", DosAccessDenied, dosDelete("C:\\DIR")},
      {"rename across drives", DosNotSameDevice, dosRename("C:\\FILE.TXT", "D:\\FILE.TXT")},
      {"rename missing", DosFileNotFound, dosRename("C:\\NONE.TXT", "C:\\X.TXT")},
      {"rename onto directory", DosAccessDenied, dosRename("C:\\FILE.TXT", "C:\\DIR")},
      {"mkdir existing", DosAccessDenied, dosMkDir("C:\\DIR")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.code) << c.what;
  // The refused open, create and delete must leave the read-only file's contents alone.
  EXPECT_EQ(readHost(root / "LOCKED.TXT"), "x");
  dosClose(reader);
  dosClose(writer);
}

// Handles are opened on one file until the layer refuses. The limit of 1000 only keeps the loop
// finite: reaching it leaves code at 0, and the next check fails.
TEST_F(DosFiles, TooManyOpenFiles) {
  writeHost(root / "F.TXT", "x");
  std::vector<int> open;
  int h = -1;
  uint16_t code = 0;
  while ((code = dosOpen("C:\\F.TXT", OpenRead, h)) == 0 && open.size() < 1000) open.push_back(h);
  EXPECT_EQ(code, DosTooManyFiles);
  EXPECT_GE(open.size(), 15u);
  dosClose(open.back());
  EXPECT_EQ(dosOpen("C:\\F.TXT", OpenRead, h), 0) << "a closed handle is free again";
}

// One code is pending at a time. The first call leaves "file not found", and the "path not found"
// of the second is dropped because a code is already waiting.
TEST_F(DosFiles, PendingResultCodeKeepsTheFirstFailure) {
  int h = -1;
  dosOpen("C:\\NONE.TXT", OpenRead, h);
  dosOpen("C:\\NODIR\\NONE.TXT", OpenRead, h);
  writeHost(root / "OK.TXT", "x");
  dosClose(openOrFail("C:\\OK.TXT", OpenRead));   // success leaves the failure pending
  EXPECT_EQ(peekResultCode(), DosFileNotFound);
  // Peeking left the code in place; taking it clears it, so the second take gives 0.
  EXPECT_EQ(takeResultCode(), DosFileNotFound);
  EXPECT_EQ(takeResultCode(), 0);
  // Codes set directly follow the same rule: the second does not replace the one still waiting.
  setResultCode(DosDiskFull);
  setResultCode(DosAccessDenied);
  EXPECT_EQ(takeResultCode(), DosDiskFull);
  // Searches answer through their own code only.
  FindData f;
  EXPECT_EQ(dosFindFirst("C:\\NONE.*", 0x1F, f), DosNoMoreFiles);
  EXPECT_EQ(takeResultCode(), 0);
}

TEST_F(DosFiles, PartialWriteReportsDiskFullAndIsUndone) {
  int h = -1;
  ASSERT_EQ(dosCreate("C:\\OUT.PCX", 0, h), 0);
  std::string first(100, 'a'), second(200, 'b');
  uint16_t done = 0;
  ASSERT_EQ(dosWrite(h, first.data(), 100, done), 0);
  // The next write lands only 30 of its bytes. Without the undo the file would be 130 bytes long
  // and the repeated write would leave 30 stray bytes before it.
  dosInjectShortWrite(1, 30);
  EXPECT_EQ(dosWrite(h, second.data(), 200, done), DosDiskFull);
  // The caller is told that nothing was written, not 30, which matches the size and position
  // checked below.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(takeResultCode(), DosDiskFull);
  uint32_t size = 0, pos = 0;
  dosFileSize(h, size);
  EXPECT_EQ(size, 100u) << "the part that landed is taken back";
  dosSeek(h, 0, SeekCur, pos);
  EXPECT_EQ(pos, 100u);
  // Continue: the same write again lands whole.
  ASSERT_EQ(dosWrite(h, second.data(), 200, done), 0);
  EXPECT_EQ(done, 200);
  dosClose(h);
  EXPECT_EQ(readHost(root / "OUT.PCX"), first + second);
}

// Here the short write lands inside the existing bytes, so undoing it must not cut the file. Only
// the size is checked after the failure, not the bytes at 250 to 259.
TEST_F(DosFiles, PartialOverwriteInsideTheFileKeepsItsSize) {
  writeHost(root / "OLD.BIN", std::string(300, 'o'));
  int h = openOrFail("C:\\OLD.BIN", OpenReadWrite);
  uint32_t pos = 0;
  uint16_t done = 0;
  dosSeek(h, 250, SeekSet, pos);
  dosInjectShortWrite(1, 10);
  std::string bytes(100, 'n');
  EXPECT_EQ(dosWrite(h, bytes.data(), 100, done), DosDiskFull);
  uint32_t size = 0;
  dosFileSize(h, size);
  EXPECT_EQ(size, 300u);
  // The repeated write covers 250 to 349, so the file grows from 300 to 350 bytes.
  ASSERT_EQ(dosWrite(h, bytes.data(), 100, done), 0);
  dosClose(h);
  EXPECT_EQ(readHost(root / "OLD.BIN"), std::string(250, 'o') + bytes);
}

TEST_F(DosFiles, InjectedFailuresHitTheNextCallsOnly) {
  writeHost(root / "IN.BIN", "abcdef");
  int h = openOrFail("C:\\IN.BIN", OpenReadWrite);
  char buffer[8] = {};
  // Starts at a value other than 0, so that the check after the failed read proves done was set.
  uint16_t done = 7;
  dosInjectReadFailure(2, DosReadError);
  EXPECT_EQ(dosRead(h, buffer, 3, done), DosReadError);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(dosRead(h, buffer, 3, done), DosReadError);
  EXPECT_EQ(dosRead(h, buffer, 3, done), 0);
  EXPECT_EQ(std::string(buffer, done), "abc") << "a failed read does not move the position";
  // The last argument is the number of reads let through first. From position 3 the reads give
  // "d", then the failure, then "e", since the failed one moves nothing.
  dosInjectReadFailure(1, DosReadFault, 1);   // the read after next fails
  EXPECT_EQ(dosRead(h, buffer, 1, done), 0);
  EXPECT_EQ(dosRead(h, buffer, 1, done), DosReadFault);
  EXPECT_EQ(dosRead(h, buffer, 1, done), 0);
  EXPECT_EQ(std::string(buffer, done), "e");
  uint32_t pos = 0;
  dosSeek(h, 3, SeekSet, pos);   // the writes below go after "abc"
  // The failed write must leave the position at 3 as well, or the repeated one would not land on
  // "de".
  dosInjectWriteFailure(1, DosWriteProtected);
  EXPECT_EQ(dosWrite(h, "XY", 2, done), DosWriteProtected);
  EXPECT_EQ(dosWrite(h, "XY", 2, done), 0);
  dosClose(h);
  EXPECT_EQ(readHost(root / "IN.BIN"), "abcXYf");
}

// In DOS a write of 0 bytes sets the file's end at the current position. From position 4 the ten
// bytes become four, and no data pointer is needed.
TEST_F(DosFiles, WriteOfNoBytesCutsTheFile) {
  writeHost(root / "CUT.BIN", "0123456789");
  int h = openOrFail("C:\\CUT.BIN", OpenWrite);
  uint32_t pos = 0;
  uint16_t done = 0;
  dosSeek(h, 4, SeekSet, pos);
  EXPECT_EQ(dosWrite(h, nullptr, 0, done), 0);
  dosClose(h);
  EXPECT_EQ(readHost(root / "CUT.BIN"), "0123");
}

// Large reads go straight to the caller, small ones through the handle's 64 KB
// buffer: mixed in any order, at the end of the file and after writes, both
// give the file's bytes and leave the position just past them.
std::string patterned(size_t n) {
  std::string bytes(n, '\0');
  // i * 7 alone repeats every 256 bytes, which would hide a read from the wrong block. The second
  // term adds 1 for each 512 bytes: byte 0 is 0 and byte 512 is 1. The whole pattern comes round
  // only after 131072 bytes.
  for (size_t i = 0; i < n; ++i) bytes[i] = char(i * 7 + (i >> 9));
  return bytes;
}

// A seek of 0 from the current position moves nothing and reports where the handle stands.
uint32_t positionOf(int h) {
  uint32_t pos = 0;
  EXPECT_EQ(dosSeek(h, 0, SeekCur, pos), 0);
  return pos;
}

TEST_F(DosFiles, LargeReadsMixWithBufferedOnes) {
  constexpr uint32_t Size = 200000;
  const std::string bytes = patterned(Size);
  writeHost(root / "BIG.BIN", bytes);
  struct Case {
    const char* what;
    int32_t primeAt;   // a 100-byte read first (the buffer then holds 64 KB from here); -1 none
    uint32_t at;
    uint16_t count;
  };
  // 16384 is the smallest direct read, so 16383 and 16384 test both sides of it. The primed cases
  // place the read against the buffer's range: primed at 0 it holds 0 to 65535, so a read of 60000
  // to 99999 finds its first 5536 bytes there and the rest only in the file.
  const Case cases[] = {
      {"large read alone", -1, 1000, 40000},
      {"just under the direct size", -1, 3, 16383},
      {"the direct size", -1, 3, 16384},
      {"large read inside the buffered bytes", 0, 100, 40000},
      {"large read starting in the buffer, going past it", 0, 60000, 40000},
      {"large read before the buffered bytes", 100000, 70000, 40000},
      {"large read over the buffered bytes", 100000, 90000, 65535},
      {"large read ending at the end", -1, Size - 30000, 30000},
      {"large read past the end", -1, Size - 10000, 30000},
      {"large read past the end, buffer at the end", int32_t(Size - 5000), Size - 20000, 50000},
      {"large read at the end", -1, Size, 30000},
  };
  for (const Case& c : cases) {
    int h = openOrFail("C:\\BIG.BIN", OpenRead);
    uint32_t pos = 0;
    uint16_t done = 0;
    // 65535 is the largest count a read can ask for. The fill byte marks what no read has touched.
    std::vector<char> out(65535, '\x55');
    if (c.primeAt >= 0) {
      ASSERT_EQ(dosSeek(h, uint32_t(c.primeAt), SeekSet, pos), 0);
      ASSERT_EQ(dosRead(h, out.data(), 100, done), 0);
      EXPECT_EQ(std::string(out.data(), done), bytes.substr(size_t(c.primeAt), 100)) << c.what;
    }
    ASSERT_EQ(dosSeek(h, c.at, SeekSet, pos), 0);
    EXPECT_EQ(dosRead(h, out.data(), c.count, done), 0) << c.what;
    // No case starts past Size, so the subtraction cannot wrap; a read at the very end expects 0
    // bytes.
    const uint32_t expected = std::min<uint32_t>(c.count, Size - c.at);
    EXPECT_EQ(done, expected) << c.what;
    EXPECT_EQ(std::string(out.data(), done), bytes.substr(c.at, expected)) << c.what;
    // A full 65535-byte read leaves no byte behind it to look at. The priming read overwrites only
    // the first 100 bytes, and each primed case reads at least 20000, so the fill at out[done] is
    // still intact.
    if (done < out.size()) {
      EXPECT_EQ(out[done], '\x55') << c.what << ": wrote past the data";
    }
    EXPECT_EQ(positionOf(h), c.at + expected) << c.what;
    // The read after it, small and large, follows on.
    for (const uint16_t next : {uint16_t(10), uint16_t(20000)}) {
      const uint32_t from = positionOf(h);
      EXPECT_EQ(dosRead(h, out.data(), next, done), 0) << c.what;
      EXPECT_EQ(std::string(out.data(), done), bytes.substr(from, std::min<uint32_t>(next, Size - from))) << c.what;
    }
    dosClose(h);
  }
}

// A write, through the same handle or another, changes what a large read then
// gives, whatever the buffer held before it.
TEST_F(DosFiles, LargeReadsSeeWrites) {
  // This string mirrors the file: each write below is repeated in it, and every read is compared
  // with it.
  std::string bytes = patterned(150000);
  writeHost(root / "RW.BIN", bytes);
  int h = openOrFail("C:\\RW.BIN", OpenReadWrite);
  int other = openOrFail("C:\\RW.BIN", OpenWrite);
  std::vector<char> out(65535);
  uint16_t done = 0;
  uint32_t pos = 0;
  ASSERT_EQ(dosRead(h, out.data(), 100, done), 0);   // the buffer holds the first 64 KB
  ASSERT_EQ(dosSeek(h, 30000, SeekSet, pos), 0);
  ASSERT_EQ(dosWrite(h, "OWN WRITE", 9, done), 0);
  bytes.replace(30000, 9, "OWN WRITE");
  EXPECT_EQ(positionOf(h), 30009u);
  ASSERT_EQ(dosSeek(other, 50000, SeekSet, pos), 0);
  ASSERT_EQ(dosWrite(other, "OTHER HANDLE", 12, done), 0);
  bytes.replace(50000, 12, "OTHER HANDLE");
  // The read covers 20000 to 59999 and so both writes, which lie in the range buffered before they
  // were made.
  ASSERT_EQ(dosSeek(h, 20000, SeekSet, pos), 0);
  ASSERT_EQ(dosRead(h, out.data(), 40000, done), 0);
  EXPECT_EQ(std::string(out.data(), done), bytes.substr(20000, 40000));
  // A write behind a large read, then a small read there.
  ASSERT_EQ(dosSeek(other, 61000, SeekSet, pos), 0);
  ASSERT_EQ(dosWrite(other, "LATER", 5, done), 0);
  bytes.replace(61000, 5, "LATER");
  // The large read ended at 60000. 2000 bytes is below the direct size, so this read goes through
  // the buffer, and an old copy of 61000 to 61004 would show.
  ASSERT_EQ(dosRead(h, out.data(), 2000, done), 0);
  EXPECT_EQ(std::string(out.data(), done), bytes.substr(60000, 2000));
  EXPECT_EQ(positionOf(h), 62000u);
  // A large write and a large read of it.
  const std::string block = patterned(70000).substr(1000, 30000);
  ASSERT_EQ(dosSeek(h, 140000, SeekSet, pos), 0);
  ASSERT_EQ(dosWrite(h, block.data(), uint16_t(block.size()), done), 0);
  // Only 10000 bytes remained after 140000, so 30000 new ones replace them and add 20000.
  bytes.replace(140000, 10000, block);   // the file grows to 170000 bytes
  ASSERT_EQ(dosSeek(h, 130000, SeekSet, pos), 0);
  ASSERT_EQ(dosRead(h, out.data(), 65535, done), 0);
  EXPECT_EQ(done, 40000u);
  EXPECT_EQ(std::string(out.data(), done), bytes.substr(130000));
  EXPECT_EQ(positionOf(h), 170000u);
  dosClose(other);
  dosClose(h);
}

TEST_F(DosFiles, ReadsSeeWritesOfOtherHandles) {
  writeHost(root / "SHARE.BIN", std::string(2000, 'a'));
  int reader = openOrFail("C:\\SHARE.BIN", OpenRead);
  int writer = openOrFail("C:\\SHARE.BIN", OpenWrite);
  char c = 0;
  uint16_t done = 0;
  ASSERT_EQ(dosRead(reader, &c, 1, done), 0);   // fills the reader's buffer
  uint32_t pos = 0;
  dosSeek(writer, 1500, SeekSet, pos);
  ASSERT_EQ(dosWrite(writer, "Z", 1, done), 0);
  // The file's 2000 bytes all fit in the reader's buffer, so this position was buffered before the
  // write. Reading 'a' here would mean the old copy was used.
  dosSeek(reader, 1500, SeekSet, pos);
  ASSERT_EQ(dosRead(reader, &c, 1, done), 0);
  EXPECT_EQ(c, 'Z');
  dosClose(reader);
  dosClose(writer);
}

TEST_F(DosFiles, CreateTruncatesAndRenameReplaces) {
  // The host name is in lower case while the DOS calls use upper case. The rename and the create
  // must find this entry rather than make a second one beside it.
  writeHost(root / "pic.pcx", "old picture");
  writeHost(root / "NEW.TMP", "new picture");
  int h = -1;
  ASSERT_EQ(dosRename("C:\\NEW.TMP", "C:\\PIC.PCX"), 0);
  EXPECT_EQ(readHost(root / "pic.pcx"), "new picture") << "the host file of the DOS name is replaced";
  EXPECT_FALSE(std::filesystem::exists(root / "NEW.TMP"));
  ASSERT_EQ(dosCreate("C:\\PIC.PCX", 0, h), 0);
  dosClose(h);
  EXPECT_EQ(readHost(root / "pic.pcx"), "");
  std::filesystem::create_directories(root / "SUB");
  ASSERT_EQ(dosRename("C:\\PIC.PCX", "C:\\SUB\\MOVED.PCX"), 0);
  EXPECT_TRUE(std::filesystem::exists(root / "SUB" / "MOVED.PCX"));
  ASSERT_EQ(dosDelete("C:\\SUB\\moved.pcx"), 0);
  EXPECT_TRUE(std::filesystem::is_empty(root / "SUB"));
  ASSERT_EQ(dosMkDir("C:\\SUB\\NEWDIR"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(root / "SUB" / "NEWDIR"));
}

TEST_F(DosFiles, CreateReadOnlyGivesAWritableHandle) {
  int h = -1;
  uint16_t done = 0;
  // The attribute restricts later opens, not the handle that the create returns.
  ASSERT_EQ(dosCreate("C:\\RO.TXT", AttrReadOnly, h), 0);
  EXPECT_EQ(dosWrite(h, "abc", 3, done), 0);
  dosClose(h);
  FindData f;
  ASSERT_EQ(dosFindFirst("C:\\RO.TXT", 0, f), 0);
  // The create was given only the read-only bit; the archive bit is added to a new file by the
  // layer.
  EXPECT_EQ(f.attribute, AttrArchive | AttrReadOnly);
  EXPECT_EQ(f.size, 3u);
}

TEST_F(DosFiles, FileTimeIsStampedAtClose) {
  int h = -1;
  uint16_t done = 0;
  ASSERT_EQ(dosCreate("C:\\T.TXT", 0, h), 0);
  // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day below. A
  // DOS time counts in steps of two seconds, so the 10 in the next line means 20.
  const uint16_t date = (12 << 9) | (6 << 5) | 15;   // 15 June 1992
  const uint16_t time = (13 << 11) | (45 << 5) | 10;  // 13:45:20
  EXPECT_EQ(dosSetFileTime(h, date, time), 0);
  dosWrite(h, "later", 5, done);   // a write after setting must not undo it
  dosClose(h);
  h = openOrFail("C:\\T.TXT", OpenRead);
  uint16_t gotDate = 0, gotTime = 0;
  EXPECT_EQ(dosGetFileTime(h, gotDate, gotTime), 0);
  EXPECT_EQ(gotDate, date);
  EXPECT_EQ(gotTime, time);
  dosClose(h);
  FindData f;
  ASSERT_EQ(dosFindFirst("C:\\T.TXT", 0, f), 0);
  EXPECT_EQ(f.date, date);
  EXPECT_EQ(f.time, time);
}

// A device's write function gets no context argument, so the output is gathered in a global, which
// the test clears first.
std::string printed;
uint16_t printerWrite(const uint8_t* data, uint16_t count, uint16_t& done) {
  printed.append(reinterpret_cast<const char*>(data), count);
  done = count;
  return DosOk;
}
// Takes no bytes and reports a failure, to show that the device's own code and count reach the
// caller of dosWrite.
uint16_t jammedWrite(const uint8_t*, uint16_t, uint16_t& done) {
  done = 0;
  return DosOutOfPaper;
}
const DosDevice Printer{"LPT1", printerWrite};
const DosDevice Jammed{"LPT2", jammedWrite};

TEST_F(DosFiles, DevicesTakeWritesAndRawMode) {
  printed.clear();
  dosRegisterDevice(&Printer);
  dosRegisterDevice(&Jammed);
  uint16_t done = 0, info = 0;
  int lpt = openOrFail("LPT1", OpenWrite);
  ASSERT_EQ(dosGetDeviceInfo(lpt, info), 0);
  // Bit 7 marks a device and bit 5 raw mode; the other bits are left out of the comparison.
  EXPECT_EQ(info & 0xA0, 0x80) << "a device, cooked at first";
  EXPECT_EQ(dosSetDeviceInfo(lpt, static_cast<uint16_t>(info | 0x20)), 0);
  ASSERT_EQ(dosGetDeviceInfo(lpt, info), 0);
  EXPECT_EQ(info & 0xA0, 0xA0) << "raw now";
  EXPECT_EQ(dosWrite(lpt, "\x1b@Hello", 7, done), 0);
  dosClose(lpt);
  // A device name counts even with a drive and an extension, so this opens the printer and makes
  // no file.
  int prn = openOrFail("C:\\PRN.TXT", OpenWrite);
  EXPECT_EQ(dosWrite(prn, "!", 1, done), 0);
  dosClose(prn);
  EXPECT_EQ(printed, "\x1b@Hello!") << "PRN is the first printer port";
  struct Case {
    const char* device;
    uint16_t code;
    uint16_t done;
  };
  // LPT2 passes on its own code, COM3 has no device registered here and gives a write fault, and
  // NUL accepts all 4 bytes.
  const Case cases[] = {{"LPT2", DosOutOfPaper, 0}, {"COM3", DosWriteFault, 0}, {"NUL", DosOk, 4}};
  for (const Case& c : cases) {
    int h = openOrFail(c.device, OpenWrite);
    EXPECT_EQ(dosWrite(h, "data", 4, done), c.code) << c.device;
    EXPECT_EQ(done, c.done) << c.device;
    dosClose(h);
  }
  // A file's information word carries its drive, and files have no raw mode.
  writeHost(other / "F.TXT", "x");
  int file = openOrFail("D:\\F.TXT", OpenRead);
  ASSERT_EQ(dosGetDeviceInfo(file, info), 0);
  // For a file bit 7 is clear and the low bits hold the drive, counted from A as 0, so D is 3. Bit
  // 6 is masked out.
  EXPECT_EQ(info & 0xBF, 3);
  EXPECT_EQ(dosSetDeviceInfo(file, 0x20), DosInvalidFunction);
  dosClose(file);
}

TEST_F(DosFiles, InterruptVectors) {
  const uint8_t* unused = dosGetVector(0x67);
  ASSERT_NE(unused, nullptr);
  EXPECT_EQ(unused[0], 0xCF) << "an unused vector points at an IRET";
  // Programs look for an expanded memory driver by comparing the eight bytes at offset 10 with
  // this name, so an unused vector must not match.
  EXPECT_NE(std::memcmp(unused + 10, "EMMXXXX0", 8), 0);
  static const uint8_t header[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'E', 'M', 'M', 'X', 'X', 'X', 'X', '0'};
  dosSetVector(0x67, header);
  EXPECT_EQ(dosGetVector(0x67), header);
  dosSetVector(0x33, nullptr);
  EXPECT_EQ(dosGetVector(0x33), nullptr);
  // Mapping the drives again stands for a program start, which must drop the vectors set above.
  mapDrives();
  EXPECT_EQ(dosGetVector(0x67)[0], 0xCF) << "a new start resets the table";
}

}  // namespace
