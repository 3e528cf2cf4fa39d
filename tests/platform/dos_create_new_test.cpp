// Tests of the DOS layer's create-new service, of the owner and mode a replaced
// file keeps, and of files near and past the 4 GB that DOS sizes reach.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstring>

#include "dos_fixture.h"
#include "platform/dos/dos.h"

namespace {

using DosCreateNew = DosDrives;

mode_t currentUmask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

struct stat statOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// A sparse host file of the given size: it costs no disk.
bool makeSparse(const std::filesystem::path& path, uint64_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::ftruncate(fd, off_t(size)) == 0;
  ::close(fd);
  return ok;
}

TEST_F(DosCreateNew, RefusesEveryEntryThatBearsTheName) {
  writeHost(root / "FILE.TMP", "user's");
  writeHost(root / "lower.tmp", "user's");
  writeHost(outside / "secret", "outside");
  std::filesystem::create_directories(root / "DIR.TMP");
  ASSERT_EQ(::mkfifo((root / "FIFO.TMP").c_str(), 0644), 0);
  std::filesystem::create_symlink(root / "GONE", root / "DANGLING.TMP");
  std::filesystem::create_symlink(outside / "secret", root / "OUT.TMP");
  std::filesystem::create_symlink(root / "FILE.TMP", root / "INSIDE.TMP");
  writeHost(root / ".secret.tmp", "hidden");   // DOS sees it as SECRET~1.TMP, a hidden entry
  // Only root may make a device node; elsewhere that case is left out.
  const bool device = ::geteuid() == 0 && ::mknod((root / "NODE.TMP").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  struct Case {
    const char* what;
    const char* path;
  };
  const Case cases[] = {
      {"a file", "C:\\FILE.TMP"},
      {"another spelling of the name", "C:\\LOWER.TMP"},
      {"a directory", "C:\\DIR.TMP"},
      {"a FIFO", "C:\\FIFO.TMP"},
      {"a dangling link", "C:\\DANGLING.TMP"},
      {"a link out of the drive", "C:\\OUT.TMP"},
      {"a link inside the drive", "C:\\INSIDE.TMP"},
      {"a device name", "C:\\LPT1.TMP"},
      {"a hidden entry under its alias", "C:\\SECRET~1.TMP"},
      {"a device node", "C:\\NODE.TMP"},
  };
  for (const Case& c : cases) {
    if (!device && std::strcmp(c.path, "C:\\NODE.TMP") == 0) continue;
    int h = -1;
    EXPECT_EQ(dosCreateNew(c.path, 0, h), DosFileExists) << c.what;
    EXPECT_EQ(h, -1) << c.what;
    EXPECT_EQ(takeResultCode(), DosFileExists) << c.what;
  }
  // Nothing was opened, truncated or followed.
  EXPECT_EQ(readHost(root / "FILE.TMP"), "user's");
  EXPECT_EQ(readHost(root / "lower.tmp"), "user's");
  EXPECT_EQ(readHost(root / ".secret.tmp"), "hidden");
  EXPECT_EQ(readHost(outside / "secret"), "outside");
  EXPECT_FALSE(std::filesystem::exists(root / "GONE"));
  EXPECT_TRUE(S_ISFIFO(statOf(root / "FIFO.TMP").st_mode));
  EXPECT_TRUE(S_ISLNK(statOf(root / "DANGLING.TMP").st_mode));

  // A free name gives a new empty file under the DOS name, of mode 0666 less the umask.
  int h = -1;
  uint16_t done = 0;
  ASSERT_EQ(dosCreateNew("C:\\FRESH.TMP", 0, h), 0);
  EXPECT_EQ(dosWrite(h, "new", 3, done), 0);
  EXPECT_EQ(dosClose(h), 0);
  EXPECT_EQ(readHost(root / "FRESH.TMP"), "new");
  EXPECT_EQ(statOf(root / "FRESH.TMP").st_mode & 0777, 0666 & ~currentUmask());
  EXPECT_EQ(dosCreateNew("C:\\FRESH.TMP", 0, h), DosFileExists);
  EXPECT_EQ(dosCreateNew("C:\\NODIR\\FRESH.TMP", 0, h), DosPathNotFound);
  takeResultCode();
}

TEST_F(DosCreateNew, ReplacingKeepsModeOwnerAndGroup) {
  struct Case {
    const char* what;
    mode_t mode;
    bool otherOwner;   // only root can hand a file to someone else
  };
  const Case cases[] = {
      {"private picture", 0600, false},
      {"group-readable picture", 0640, false},
      {"world-writable picture", 0666, false},
      {"someone else's picture", 0604, true},
  };
  for (const Case& c : cases) {
    if (c.otherOwner && ::geteuid() != 0) continue;
    writeHost(root / "PIC.PCX", "old");
    ASSERT_EQ(::chmod((root / "PIC.PCX").c_str(), c.mode), 0);
    if (c.otherOwner) {
      ASSERT_EQ(::chown((root / "PIC.PCX").c_str(), 4321, 8765), 0);
    }
    const struct stat old = statOf(root / "PIC.PCX");
    int h = -1;
    uint16_t done = 0;
    ASSERT_EQ(dosCreateNew("C:\\NEW.TMP", 0, h), 0) << c.what;
    dosWrite(h, "new", 3, done);
    dosClose(h);
    ASSERT_EQ(dosRename("C:\\NEW.TMP", "C:\\PIC.PCX"), 0) << c.what;
    const struct stat now = statOf(root / "PIC.PCX");
    EXPECT_EQ(readHost(root / "PIC.PCX"), "new") << c.what;
    EXPECT_EQ(now.st_mode & 07777, c.mode) << c.what;
    EXPECT_EQ(now.st_uid, old.st_uid) << c.what;
    EXPECT_EQ(now.st_gid, old.st_gid) << c.what;
  }
  // A rename to a free name changes nothing of the file.
  ASSERT_EQ(::chmod((root / "PIC.PCX").c_str(), 0600), 0);
  ASSERT_EQ(dosRename("C:\\PIC.PCX", "C:\\MOVED.PCX"), 0);
  EXPECT_EQ(statOf(root / "MOVED.PCX").st_mode & 07777, 0600u);
}

TEST_F(DosCreateNew, SizesAndOffsetsAreUnsigned32Bit) {
  // 3 GB: past every signed 32-bit offset, still a DOS size.
  constexpr uint64_t ThreeGb = uint64_t(3) << 30;
  ASSERT_TRUE(makeSparse(root / "BIG.BIN", ThreeGb));
  {
    int fd = ::open((root / "BIG.BIN").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "tail", 4, off_t(ThreeGb - 4)), 4);
    ::close(fd);
  }
  int h = -1;
  uint32_t size = 0, pos = 0;
  uint16_t done = 0;
  char bytes[8] = {};
  ASSERT_EQ(dosOpen("C:\\BIG.BIN", OpenRead, h), 0);
  EXPECT_EQ(dosFileSize(h, size), 0);
  EXPECT_EQ(size, uint32_t(ThreeGb));
  EXPECT_EQ(dosSeek(h, uint32_t(ThreeGb - 4), SeekSet, pos), 0);
  EXPECT_EQ(pos, uint32_t(ThreeGb - 4));
  EXPECT_EQ(dosRead(h, bytes, 8, done), 0);
  EXPECT_EQ(std::string(bytes, done), "tail");
  EXPECT_EQ(dosSeek(h, uint32_t(-4), SeekEnd, pos), 0);
  EXPECT_EQ(pos, uint32_t(ThreeGb - 4));
  EXPECT_EQ(dosSeek(h, 0xFFFFFFFFu, SeekSet, pos), 0);   // the last position DOS can name
  EXPECT_EQ(pos, 0xFFFFFFFFu);
  EXPECT_EQ(dosSeek(h, 1, SeekCur, pos), DosSeekError);
  dosClose(h);
  takeResultCode();

  // A write that would take a file past 4 GB fails as a full disk, and the file keeps its size.
  ASSERT_EQ(dosOpen("C:\\BIG.BIN", OpenWrite, h), 0);
  EXPECT_EQ(dosSeek(h, 0xFFFFFFFEu, SeekSet, pos), 0);
  EXPECT_EQ(dosWrite(h, "xyz", 3, done), DosDiskFull);
  dosClose(h);
  takeResultCode();
  EXPECT_EQ(std::filesystem::file_size(root / "BIG.BIN"), ThreeGb);

  // 4 GB and more: listed, but no DOS size reaches it, so it does not open.
  for (uint64_t hugeSize : {uint64_t(1) << 32, (uint64_t(1) << 32) + 1000}) {
    ASSERT_TRUE(makeSparse(root / "HUGE.BIN", hugeSize));
    FindData f;
    EXPECT_EQ(dosFindFirst("C:\\HUGE.BIN", 0, f), 0);
    dosFindClose(f);
    for (uint8_t mode : {OpenRead, OpenWrite, OpenReadWrite}) {
      EXPECT_EQ(dosOpen("C:\\HUGE.BIN", mode, h), DosAccessDenied) << hugeSize;
      EXPECT_EQ(takeResultCode(), DosAccessDenied);
    }
  }
}

}  // namespace
