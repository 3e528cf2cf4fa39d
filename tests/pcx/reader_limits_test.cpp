// Tests of the reader at the limits of DOS sizes and colour counts: a 256-colour
// file past 2 GB, a file of 4 GB or more, and the colour counts the warning shows.
#include <fcntl.h>
#include <unistd.h>

#include "pcx/reader_fixture.h"
#include "platform/host/host.h"
#include "ui/error_text.h"
#include "ui/message_box.h"

namespace {

using ReaderLimits = PictureMachine;

PcxPicture bytePicture() { return rampPicture(16, 4, 5, 11, 1); }

// The picture's header and lines at the start and its palette block at the very
// end of a sparse host file of the given size, so the file costs no disk.
bool putSparsePicture(const std::filesystem::path& path, const PcxPicture& p, uint64_t size) {
  PcxPicture body = p;
  body.palette = false;
  const std::string head = pcxBytes(body);
  std::string block(1, char(p.marker));
  block.append(reinterpret_cast<const char*>(p.rgb), 768);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::pwrite(fd, head.data(), head.size(), 0) == ssize_t(head.size()) &&
            ::pwrite(fd, block.data(), block.size(), off_t(size - block.size())) == ssize_t(block.size());
  ::close(fd);
  return ok;
}

TEST_F(ReaderLimits, PaletteOfA3GbFileLoads) {
  enterMode(ModeMcga256);
  const PcxPicture p = bytePicture();
  ASSERT_TRUE(putSparsePicture(root / "HUGE256.PCX", p, uint64_t(3) << 30));
  setDiskErrorPrompt([](uint16_t) -> uint16_t { return AnswerCancel; });
  ASSERT_TRUE(load("HUGE256"));
  EXPECT_EQ(std::memcmp(palette256, p.rgb, 768), 0);
  EXPECT_EQ(imageOps.getPixel(3, 2), 3 * 5 + 2);
}

TEST_F(ReaderLimits, FileOf4GbOrMoreIsListedButRefused) {
  enterMode(ModeMcga256);
  for (uint64_t size : {uint64_t(1) << 32, (uint64_t(1) << 32) + 769 + 5}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(putSparsePicture(root / "FOURGB.PCX", bytePicture(), size));
    buildListing("C:\\");
    bool listed = false;
    for (int i = 0; i < listingCount; ++i) {
      char item[256];
      listingItem(i, item, sizeof item);
      listed = listed || std::string(item) == "FOURGB";
    }
    freeListing();
    EXPECT_TRUE(listed);
    EXPECT_FALSE(load("FOURGB", {AnswerCancel}));
    EXPECT_EQ(answersLeft, 0) << "the disk error box took the answer";
    EXPECT_STREQ(ErrorText, "File access denied.");
    EXPECT_EQ(imageBuffer, nullptr);
  }
}

// The count the colour warning shows, taken while the box waits.
std::string warningLine;
void recordWarning(PollKind kind) {
  if (kind != PollKind::Keyboard || !keyboardEmpty()) return;
  char line[256];
  expandPlaceholders("^F has ^I colors.", line);
  warningLine = line;
  keyboardPush(AnswerCancel);
}
const HostOps WarningRecordingHost = {"warning", nullptr, recordWarning, nullptr, nullptr, nullptr};

TEST_F(ReaderLimits, ColourCountsAreExact) {
  enterMode(ModeCgaHigh);
  struct Case {
    int bits, planes;
    const char* shown;
  };
  const Case cases[] = {
      {1, 4, "C.PCX has 16 colors."},
      {8, 3, "C.PCX has 1024 colors."},
      {8, 8, "C.PCX has 32768 colors."},
      {16, 1, "C.PCX has 65536 colors."},
      {1, 30, "C.PCX has 1073741824 colors."},
      {16, 16, "C.PCX has 2147483648 colors."},   // 2^31
      {1, 200, "C.PCX has 2147483648 colors."},   // larger exponents stop there
  };
  hostSetOps(&WarningRecordingHost);
  for (const Case& c : cases) {
    PcxPicture p;
    p.header = makeHeader(c.bits, c.planes, 1, 1);
    p.lines.push_back(std::vector<uint8_t>(size_t(p.header.BytesPerLine) * c.planes, 0));
    putFile("C.PCX", pcxBytes(p));
    warningLine.clear();
    EXPECT_FALSE(load("C"));
    EXPECT_EQ(warningLine, c.shown) << c.bits << " bits, " << c.planes << " planes";
  }
  hostSetOps(nullptr);
}

}  // namespace
