// Tests of directory searches: attribute masks, wildcard patterns, nesting and unfinished searches.
#include <algorithm>

#include "platform/dos/dos.h"
#include "dos_fixture.h"

namespace {

// Searches run through dosFindFirst and dosFindNext on a host directory that holds one example of
// each case the tests need: plain, read-only and dot-named files, a name without extension, and
// directories with and without an extension. A FindData carries both the entry found and the place
// of its search, so two of them can run side by side. Found names are sorted before they are
// compared, which leaves the order of a search open. The later tests add or remove host files
// themselves, on top of what SetUp wrote.
class DosFind : public DosDrives {
 protected:
  void SetUp() override {
    DosDrives::SetUp();
    writeHost(root / "PICS" / "CAT.PCX", "12345");
    writeHost(root / "PICS" / "CAT2.PCX", "x");
    writeHost(root / "PICS" / "LOCKED.PCX", "x");
    writeHost(root / "PICS" / ".SECRET.PCX", "x");
    writeHost(root / "PICS" / "README", "x");
    writeHost(root / "PICS" / "NOTES.TXT", "x");
    // A directory whose name fits *.PCX: a search for pictures must leave it out unless the mask
    // asks for directories.
    std::filesystem::create_directories(root / "PICS" / "OLD.PCX");
    std::filesystem::create_directories(root / "PICS" / "SUB");
    // Taking away write permission is what makes the file show as read-only on the DOS side.
    std::filesystem::permissions(root / "PICS" / "LOCKED.PCX", std::filesystem::perms::owner_read);
  }
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(DosFind, AttributeMasks) {
  struct Case {
    uint8_t mask;
    std::vector<std::string> names;
  };
  // The mask adds kinds of entry to the plain files and does not filter by attribute: LOCKED.PCX
  // is found even with mask 0. Hidden and directory entries need their own bit. AttrVolume alone
  // is the exception and finds nothing.
  const Case cases[] = {
      {0x00, {"CAT.PCX", "CAT2.PCX", "LOCKED.PCX"}},
      {AttrReadOnly | AttrArchive, {"CAT.PCX", "CAT2.PCX", "LOCKED.PCX"}},
      {AttrHidden, {"CAT.PCX", "CAT2.PCX", "LOCKED.PCX", "SECRET~1.PCX"}},
      {AttrDirectory, {"CAT.PCX", "CAT2.PCX", "LOCKED.PCX", "OLD.PCX"}},
      {0x1F, {"CAT.PCX", "CAT2.PCX", "LOCKED.PCX", "OLD.PCX", "SECRET~1.PCX"}},
      {AttrVolume, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sorted(namesFound("C:\\PICS\\*.PCX", c.mask)), c.names) << "mask " << int(c.mask);
}

TEST_F(DosFind, WhatEachEntryCarries) {
  FindData f;
  ASSERT_EQ(dosFindFirst("C:\\PICS\\CAT.PCX", 0x1F, f), 0);
  EXPECT_STREQ(f.name, "CAT.PCX");
  EXPECT_EQ(f.attribute, AttrArchive);
  EXPECT_EQ(f.size, 5u);
  // The top seven bits of a DOS date count years from 1980, so 40 stands for 2020.
  EXPECT_GE(f.date >> 9, 40) << "this year, not 1980";
  EXPECT_EQ(dosFindNext(f), DosNoMoreFiles);
  EXPECT_EQ(dosFindNext(f), DosNoMoreFiles) << "asking again after the end stays at the end";
  ASSERT_EQ(dosFindFirst("C:\\PICS\\SUB", 0x1F, f), 0);
  EXPECT_EQ(f.attribute, AttrDirectory);
  EXPECT_EQ(f.size, 0u);
  dosFindClose(f);
}

TEST_F(DosFind, Patterns) {
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"C:\\PICS\\*", {".", "..", "README", "SUB"}},   // "*" alone: names without an extension
      {"C:\\PICS\\*.*", {".", "..", "CAT.PCX", "CAT2.PCX", "LOCKED.PCX", "NOTES.TXT", "OLD.PCX", "README", "SUB"}},
      {"C:\\PICS\\CAT?.PCX", {"CAT.PCX", "CAT2.PCX"}},
      {"C:\\PICS\\C*.P?X", {"CAT.PCX", "CAT2.PCX"}},
      {"C:\\PICS\\*.T*", {"NOTES.TXT"}},
      {"C:\\PICS\\cat.pcx", {"CAT.PCX"}},
      {"C:\\PICS\\CAT", {}},
      {"C:\\*.*", {"PICS"}},   // no "." and ".." in the root
  };
  for (const Case& c : cases) EXPECT_EQ(sorted(namesFound(c.pattern, AttrDirectory)), sorted(c.names)) << c.pattern;
  FindData f;
  EXPECT_EQ(dosFindFirst("C:\\NODIR\\*.*", 0x1F, f), DosPathNotFound);
  EXPECT_EQ(dosFindFirst("C:\\PICS\\NONE.*", 0x1F, f), DosNoMoreFiles);
  // Wildcards are accepted in the last part of a path; in a directory part they make the path
  // invalid, even though P* would fit PICS.
  EXPECT_EQ(dosFindFirst("C:\\P*\\*.*", 0x1F, f), DosPathNotFound);
  EXPECT_EQ(dosFindFirst("C:\\PICS\\A/B", 0x1F, f), DosPathNotFound);
  EXPECT_EQ(f.search, -1);
}

TEST_F(DosFind, NestedSearchesKeepTheirPlace) {
  writeHost(root / "A" / "ONE.PCX", "");
  writeHost(root / "A" / "TWO.PCX", "");
  writeHost(root / "B" / "THREE.PCX", "");
  std::vector<std::string> seen;
  FindData outer;
  for (uint16_t c = dosFindFirst("C:\\*.*", AttrDirectory, outer); c == 0; c = dosFindNext(outer)) {
    // The directory bit adds directories to the ordinary files, so a plain file in the root could
    // still turn up here.
    if (!(outer.attribute & AttrDirectory)) continue;
    std::string dir = outer.name;
    FindData inner;
    for (uint16_t d = dosFindFirst(("C:\\" + dir + "\\*.PCX").c_str(), 0, inner); d == 0; d = dosFindNext(inner))
      seen.push_back(dir + "\\" + inner.name);
  }
  EXPECT_EQ(sorted(seen), (std::vector<std::string>{"A\\ONE.PCX", "A\\TWO.PCX", "B\\THREE.PCX",
                                                    "PICS\\CAT.PCX", "PICS\\CAT2.PCX", "PICS\\LOCKED.PCX"}));
}

TEST_F(DosFind, UnfinishedSearchesDoNotRunOut) {
  // A file test finds one entry and never asks for the next: many of them in a
  // row must not stop later searches from working.
  for (int i = 0; i < 200; ++i) {
    // Goes out of scope on each round without dosFindClose, which leaves the search unfinished.
    FindData f;
    ASSERT_EQ(dosFindFirst("C:\\PICS\\*.PCX", 0, f), 0) << "search " << i;
  }
  EXPECT_EQ(sorted(namesFound("C:\\PICS\\*.PCX", 0)),
            (std::vector<std::string>{"CAT.PCX", "CAT2.PCX", "LOCKED.PCX"}));
}

TEST_F(DosFind, ADirectoryChangingUnderASearch) {
  FindData f;
  ASSERT_EQ(dosFindFirst("C:\\PICS\\*.PCX", 0, f), 0);
  std::filesystem::remove(root / "PICS" / "CAT2.PCX");
  writeHost(root / "PICS" / "LATE.PCX", "");
  // Starts at 1 for the entry dosFindFirst already gave. CAT, CAT2 and LOCKED make 3, with the
  // removed file still counted and LATE.PCX not.
  int count = 1;
  while (dosFindNext(f) == 0) ++count;
  EXPECT_EQ(count, 3) << "the search goes on over what it saw at its start";
}

}  // namespace
