// Views of open files: the file's bytes handed out where the host keeps them,
// one after another as reads would give them, honouring the same failures, and
// safe when someone else shortens the file meanwhile.
#include <signal.h>
#include <sys/mman.h>
#include <fcntl.h>
#include <unistd.h>

#include "dos_fixture.h"

namespace {

class DosViews : public DosDrives {
 protected:
  void TearDown() override {
    dosFileViews = true;
    DosDrives::TearDown();
  }
  // A file of n bytes that differ from their neighbours.
  std::string makeBytes(size_t n) {
    std::string bytes(n, '\0');
    uint32_t seed = 12345;
    for (char& c : bytes) {
      seed = seed * 1664525u + 1013904223u;
      c = char(seed >> 24);
    }
    return bytes;
  }
};

TEST_F(DosViews, ViewsFollowOneAnotherAndMixWithReads) {
  const std::string bytes = makeBytes(300000);
  writeHost(root / "PIC.PCX", bytes);
  int h = -1;
  ASSERT_EQ(dosOpen("C:\\PIC.PCX", OpenRead, h), DosOk);
  char head[128];
  uint16_t read = 0;
  ASSERT_EQ(dosRead(h, head, sizeof head, read), DosOk);
  ASSERT_EQ(read, 128);
  // From the position the read left, in blocks; the last one comes short.
  const uint8_t* first = nullptr;
  size_t at = 128;
  for (;;) {
    const uint8_t* data = nullptr;
    uint32_t done = 0;
    ASSERT_EQ(dosReadView(h, 32768, data, done), DosOk);
    if (done == 0) break;
    if (first == nullptr) first = data;
    ASSERT_EQ(data, first + (at - 128)) << "a view does not follow the one before, at " << at;
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(data), done), bytes.substr(at, done)) << "at " << at;
    at += done;
    ASSERT_LE(at, bytes.size());
  }
  EXPECT_EQ(at, bytes.size());
  uint32_t position = 0;
  ASSERT_EQ(dosSeek(h, 0, SeekCur, position), DosOk);
  EXPECT_EQ(position, bytes.size());

  // Let go of the first part: its bytes come back from the host when looked at.
  dosReleaseView(h, first + 200000);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first), 1000), bytes.substr(128, 1000));

  // Reads and views take turns at the handle's position.
  ASSERT_EQ(dosSeek(h, 1000, SeekSet, position), DosOk);
  const uint8_t* data = nullptr;
  uint32_t done = 0;
  ASSERT_EQ(dosReadView(h, 10, data, done), DosOk);
  EXPECT_EQ(done, 10u);
  EXPECT_EQ(data, first + (1000 - 128));
  ASSERT_EQ(dosRead(h, head, 20, read), DosOk);
  EXPECT_EQ(std::string(head, 20), bytes.substr(1010, 20));
  ASSERT_EQ(dosReadView(h, 5, data, done), DosOk);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), done), bytes.substr(1030, 5));
  EXPECT_EQ(dosClose(h), DosOk);
  EXPECT_EQ(takeResultCode(), DosOk);
}

// Handles that cannot be viewed say so without leaving an error behind, so the
// caller reads instead; other failures are those of a read.
TEST_F(DosViews, RefusalsAndFailures) {
  writeHost(root / "PIC.PCX", makeBytes(5000));
  writeHost(root / "EMPTY.PCX", "");
  struct Case {
    const char* what;
    const char* path;
    uint8_t mode;
    bool viewsOff;
    uint16_t code;
    bool pending;
  };
  const Case cases[] = {
      {"a device", "C:\\NUL", OpenRead, false, DosInvalidFunction, false},
      {"views turned off", "C:\\PIC.PCX", OpenRead, true, DosInvalidFunction, false},
      {"a handle open for writing only", "C:\\PIC.PCX", OpenWrite, false, DosAccessDenied, true},
      {"an empty file", "C:\\EMPTY.PCX", OpenRead, false, DosOk, false},
  };
  for (const Case& c : cases) {
    dosFileViews = !c.viewsOff;
    int h = -1;
    ASSERT_EQ(dosOpen(c.path, c.mode, h), DosOk) << c.what;
    takeResultCode();
    const uint8_t* data = nullptr;
    uint32_t done = 7;
    EXPECT_EQ(dosReadView(h, 100, data, done), c.code) << c.what;
    EXPECT_EQ(done, 0u) << c.what;
    EXPECT_EQ(takeResultCode(), c.pending ? c.code : uint16_t(DosOk)) << c.what;
    dosClose(h);
  }
  dosFileViews = true;
  const uint8_t* data = nullptr;
  uint32_t done = 0;
  EXPECT_EQ(dosReadView(99, 100, data, done), DosInvalidHandle);
  EXPECT_EQ(takeResultCode(), DosInvalidHandle);

  // An injected failure hits the next view that reads, and moves nothing; a
  // view of nothing only asks, and leaves it for the next.
  int h = -1;
  ASSERT_EQ(dosOpen("C:\\PIC.PCX", OpenRead, h), DosOk);
  dosInjectReadFailure(1, DosReadFault);
  EXPECT_EQ(dosReadView(h, 0, data, done), DosOk);
  EXPECT_EQ(dosReadView(h, 100, data, done), DosReadFault);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(takeResultCode(), DosReadFault);
  EXPECT_EQ(dosReadView(h, 100, data, done), DosOk);
  EXPECT_EQ(done, 100u);
  uint32_t position = 0;
  ASSERT_EQ(dosSeek(h, 0, SeekCur, position), DosOk);
  EXPECT_EQ(position, 100u);
  dosClose(h);
}

// Another program shortens the file while it is viewed: the bytes that went
// read as zeros, the ones left are intact, and the views end at the new end.
TEST_F(DosViews, AFileShortenedMeanwhileReadsAsZeros) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const size_t size = size_t(page) * 40, kept = size_t(page) * 10 + 100;
  const std::string bytes = makeBytes(size);
  writeHost(root / "PIC.PCX", bytes);
  int h = -1;
  ASSERT_EQ(dosOpen("C:\\PIC.PCX", OpenRead, h), DosOk);
  const uint8_t* data = nullptr;
  uint32_t done = 0;
  ASSERT_EQ(dosReadView(h, uint32_t(size_t(page) * 20), data, done), DosOk);
  ASSERT_EQ(done, uint32_t(page) * 20);
  ASSERT_EQ(::truncate((root / "PIC.PCX").c_str(), off_t(kept)), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), kept), bytes.substr(0, kept));
  for (size_t at = size_t(page) * 11; at < done; at += 997) ASSERT_EQ(data[at], 0) << "at " << at;
  // The view was handed out before the cut, so the next one starts past the
  // new end: nothing more comes.
  const uint8_t* more = nullptr;
  EXPECT_EQ(dosReadView(h, 4096, more, done), DosOk);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(dosClose(h), DosOk);
}

// Faults the views did not cause end the program as before.
TEST_F(DosViews, OtherFaultsStillEndTheProgram) {
  writeHost(root / "PIC.PCX", makeBytes(10000));
  int h = -1;
  ASSERT_EQ(dosOpen("C:\\PIC.PCX", OpenRead, h), DosOk);
  const uint8_t* data = nullptr;
  uint32_t done = 0;
  ASSERT_EQ(dosReadView(h, 100, data, done), DosOk);   // the fault handler is in place
  const std::string other = (root / "OTHER.BIN").string();
  writeHost(other, makeBytes(3 * 4096));
  EXPECT_DEATH(
      {
        const int fd = ::open(other.c_str(), O_RDONLY);
        auto* p = static_cast<volatile uint8_t*>(::mmap(nullptr, 3 * 4096, PROT_READ, MAP_PRIVATE, fd, 0));
        if (::ftruncate(::open(other.c_str(), O_RDWR), 0) != 0) std::abort();
        (void)p[2 * 4096];
      },
      "");
  EXPECT_DEATH(::raise(SIGBUS), "");
  dosClose(h);
}

}  // namespace
