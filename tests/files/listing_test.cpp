// Tests of the directory listing: sections and their order, attribute rules,
// room limits, drives and the small path helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/listing.h"
#include "platform/dos_fixture.h"
#include "platform/memory/heap.h"

namespace {

// Builds small directory trees on the host, lists them through their DOS paths and compares the
// items with what the DOS rules should give. The fixture supplies the drives and a fresh heap;
// buildListing then fills one heap block and sets the shared counts, which the tests read
// directly, while items() turns the entries into readable strings. A listing must therefore be
// built before items() is called, and it is freed before the drives go. The last two tests need
// neither drives nor heap, as they check path helpers on local buffers.
class Listing : public DosDrives {
 protected:
  void SetUp() override {
    DosDrives::SetUp();
    heapInit(1 << 20);
  }
  void TearDown() override {
    freeListing();
    DosDrives::TearDown();
  }
  // The items as strings, marks shown as '<' (path) and '/' (directory).
  static std::vector<std::string> items() {
    std::vector<std::string> out;
    for (int i = 0; i < listingCount; ++i) {
      char text[256];
      EXPECT_TRUE(listingItem(i, text, sizeof text));
      std::string s = text;
      // The cast matters where char is signed: a mark of 0x80 or above would otherwise be negative
      // and never equal the constant.
      if (!s.empty() && uint8_t(s[0]) == PathItemMark) s[0] = '<';
      if (!s.empty() && uint8_t(s[0]) == DirItemMark) s[0] = '/';
      out.push_back(s);
    }
    return out;
  }
  void touch(const std::string& relative) { writeHost(root / relative, "x"); }
};

TEST_F(Listing, SectionsInOrderAndSorted) {
  // Names are created out of order, so that a listing left in creation order would not pass.
  for (const char* d : {"ZED", "ABC", "CAT2"}) std::filesystem::create_directories(root / d);
  for (const char* f : {"CAT2.PCX", "CAT.PCX", "B.PCX", "1.PCX", "X.TXT", "NOEXT"}) touch(f);
  buildListing("C:\\");
  // Sorting is done within a section, so ZED still comes before 1. Pictures lose their extension,
  // and X.TXT and NOEXT do not appear at all.
  const std::vector<std::string> expected = {"<C:", "/ABC", "/CAT2", "/ZED", "1", "B", "CAT", "CAT2"};
  EXPECT_EQ(items(), expected);
  EXPECT_EQ(pathEntryCount, 1);
  // At 14 bytes an entry, a block of 8192 bytes has room for 585.
  EXPECT_EQ(maxListingEntries, 8192 / 14);
}

TEST_F(Listing, PathComponentsOfADeepDirectory) {
  std::filesystem::create_directories(root / "PICS" / "CATS" / "OLD");
  touch("PICS/CATS/TOM.PCX");
  buildListing("C:\\PICS\\CATS\\");
  // The drive and both directories on the way down are path items; only OLD, which lies inside
  // CATS, is a directory item.
  const std::vector<std::string> expected = {"<C:", "<PICS", "<CATS", "/OLD", "TOM"};
  EXPECT_EQ(items(), expected);
  EXPECT_EQ(pathEntryCount, 3);
}

TEST_F(Listing, AttributeRules) {
  // Only plain directories are listed (a hidden one is not); a directory named
  // like a picture is listed twice, because the picture search includes directories.
  std::filesystem::create_directories(root / "OLD.PCX");
  std::filesystem::create_directories(root / ".hidden");
  buildListing("C:\\");
  // The picture search leaves the directory its extension, whereas a file such as B.PCX is shown
  // as B.
  const std::vector<std::string> expected = {"<C:", "/OLD.PCX", "OLD.PCX"};
  EXPECT_EQ(items(), expected);
}

TEST_F(Listing, ReadOnlyDirectoryIsNotListed) {
  std::filesystem::create_directories(root / "LOCKED");
  std::filesystem::permissions(root / "LOCKED", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  FindData f;
  ASSERT_EQ(dosFindFirst("C:\\LOCKED", 0x1F, f), 0);
  dosFindClose(f);
  const uint8_t attribute = f.attribute;
  buildListing("C:\\");
  const std::vector<std::string> got = items();
  std::filesystem::permissions(root / "LOCKED", std::filesystem::perms::owner_all);
  // No host directory is read-only to DOS (folders a user may only read must
  // stay reachable), so this can only run on a layer that marks them.
  if (attribute == AttrDirectory) GTEST_SKIP() << "no host directory carries the read-only attribute";
  EXPECT_EQ(got, std::vector<std::string>{"<C:"});
}

TEST_F(Listing, RoomRunsOutAfterTheBlockIsFull) {
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    // Numbering downwards makes the files in the reverse of their sorted order.
    std::snprintf(name, sizeof name, "P%04d.PCX", 999 - i);
    touch(name);
  }
  buildListing("C:\\");
  // The path item is included in the 585, so 584 of the 1000 pictures are listed.
  EXPECT_EQ(listingCount, 585);
  std::vector<std::string> got = items();
  EXPECT_TRUE(std::is_sorted(got.begin() + 1, got.end()));
  EXPECT_EQ(got.front(), "<C:");
}

TEST_F(Listing, LongNamesUnderADeepPathStayInsideTheBlock) {
  // Path items do not count against the entry limit, so 14-byte items under a
  // deep path run out of bytes before they run out of entries.
  std::filesystem::path deep = root;
  std::string dosPath = "C:\\";
  for (int i = 0; i < 8; ++i) {
    deep /= "LEVEL00" + std::to_string(i);
    dosPath += "LEVEL00" + std::to_string(i) + "\\";
  }
  for (int i = 0; i < 600; ++i) {
    char name[16];
    // Each name has 12 characters; with the directory mark and the ending 0 it takes the full 14
    // bytes.
    std::snprintf(name, sizeof name, "D%07d.DIR", i);
    std::filesystem::create_directories(deep / name);
  }
  buildListing(dosPath.c_str());
  // The drive and eight levels make nine path items, which are also skipped in the sort check.
  EXPECT_EQ(pathEntryCount, 9);
  EXPECT_LT(listingCount, 9 + 585);
  EXPECT_GT(listingCount, 500);
  std::vector<std::string> got = items();
  EXPECT_TRUE(std::is_sorted(got.begin() + 9, got.end()));
  // The mark and all 12 characters are there, so the last item that fitted was not cut short.
  EXPECT_EQ(got.back().size(), 13u);
}

TEST_F(Listing, NoMemoryGivesAnEmptyListing) {
  heapInit(4096);
  // With the whole heap taken, buildListing cannot get a block and must leave a null pointer and a
  // count of 0.
  void* all = heapAlloc(heapLargestFree());
  ASSERT_NE(all, nullptr);
  touch("A.PCX");
  buildListing("C:\\");
  EXPECT_EQ(listingCount, 0);
  EXPECT_EQ(listingBlock, nullptr);
  // A small heap gives a small block and fewer entries.
  heapInit(1000);
  // Measured first, because the listing then takes this very piece.
  const size_t largest = heapLargestFree();
  buildListing("C:\\");
  EXPECT_EQ(listingBlockSize, largest);
  EXPECT_EQ(maxListingEntries, int(largest / 14));
  EXPECT_EQ(listingCount, 2);
}

TEST_F(Listing, DrivesAndCurrentPath) {
  std::filesystem::create_directories(root / "WORK");
  ASSERT_EQ(dosChDir("C:\\WORK"), 0);
  initFileSelection();
  EXPECT_STREQ(currentPath, "C:\\WORK\\");
  EXPECT_STREQ(driveLetters, "CD");
  EXPECT_EQ(lastDriveIndex, 1);
  EXPECT_TRUE(driveExists('d'));
  EXPECT_FALSE(driveExists('E'));
  // Drives count from A as 0, so 2 is C: finding the drives must leave the current one as it was.
  EXPECT_EQ(dosGetDrive(), 2);
  EXPECT_EQ(takeResultCode(), 0);
}

TEST_F(Listing, FileExists) {
  touch("CAT.PCX");
  std::filesystem::create_directories(root / "DIR");
  EXPECT_TRUE(fileExists("C:\\CAT.PCX"));
  EXPECT_TRUE(fileExists("C:\\DIR"));
  EXPECT_FALSE(fileExists("C:\\DOG.PCX"));
  // Wildcards match other entries, but name no file of their own.
  EXPECT_FALSE(fileExists("C:\\C*.PCX"));
  EXPECT_FALSE(fileExists("C:\\CA?.PCX"));
  EXPECT_FALSE(fileExists("C:\\*.*"));
  EXPECT_EQ(takeResultCode(), 0);   // a failed search leaves nothing to report
}

TEST(PathHelpers, SetExtension) {
  struct Case {
    const char* name;
    const char* ext;
    const char* out;
  };
  // The name is cut at its first dot, not its last: A.B.C becomes A.clp.
  const Case cases[] = {
      {"CAT", "clp", "CAT.clp"}, {"CAT.PCX", "clp", "CAT.clp"}, {"A.B.C", "clp", "A.clp"},
      {"", "clp", ".clp"},       {"CAT.", "PCX", "CAT.PCX"},
  };
  for (const Case& c : cases) {
    char name[16];
    std::snprintf(name, sizeof name, "%s", c.name);
    setExtension(name, sizeof name, c.ext);
    EXPECT_STREQ(name, c.out) << c.name;
  }
  // Five letters and the ending 0 fill all six bytes, so not even the dot fits.
  char tight[6] = "ABCDE";
  setExtension(tight, sizeof tight, "clp");
  EXPECT_STREQ(tight, "ABCDE");   // no room: cut, never past the buffer
}

TEST(PathHelpers, WithTrailingBackslash) {
  struct Case {
    const char* in;
    const char* out;
  };
  // An empty path stays empty, since a lone backslash would mean the root directory.
  const Case cases[] = {{"", ""}, {"C:", "C:\\"}, {"C:\\", "C:\\"}, {"C:\\PICS", "C:\\PICS\\"}};
  for (const Case& c : cases) {
    char path[16];
    std::snprintf(path, sizeof path, "%s", c.in);
    withTrailingBackslash(path, sizeof path);
    EXPECT_STREQ(path, c.out) << c.in;
  }
}

}  // namespace
