// Tests of the load and save dialog's list window: where the selection starts
// and how the list index and list top are kept inside the listing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/file_dialog_state.h"
#include "files/listing.h"
#include "platform/dos_fixture.h"
#include "platform/memory/heap.h"

namespace {

// C:\ holds one sub-directory and files F00 .. F(n-1): item 0 is the path item
// C:, item 1 the directory, and file k is item k + 2.
class DialogList : public DosDrives {
 protected:
  // The listing block comes from the heap, so the heap has to exist before listFiles builds
  // anything.
  void SetUp() override {
    DosDrives::SetUp();
    heapInit(1 << 20);
  }
  void TearDown() override {
    freeListing();
    DosDrives::TearDown();
  }
  // Two-digit numbers keep name order and number order the same, which is what makes file k item k
  // + 2. A failed count assertion only leaves this helper; the calling test goes on.
  void listFiles(int n) {
    std::filesystem::create_directories(root / "SUB");
    for (int k = 0; k < n; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "F%02d.PCX", k);
      writeHost(root / name, "x");
    }
    buildListing("C:\\");
    ASSERT_EQ(listingCount, n + 2);
  }
};

TEST_F(DialogList, StartingSelection) {
  struct Case {
    const char* what;
    int files, rows;
    const char* name;
    int index, top;
  };
  // With 30 files there are 32 items, so the last page of 10 rows starts at 22. F10 is item 12,
  // outside rows 0 to 9, and becomes the top row; F29 is item 31, and the top stops at 22.
  const Case cases[] = {
      {"the named file on the first page", 30, 10, "F03", 5, 0},
      {"a file below the first page comes to the top row", 30, 10, "F10", 12, 12},
      {"a file on the last page shows the last page", 30, 10, "F29", 31, 22},
      {"no such name: the first file", 30, 10, "NOPE", 2, 0},
      {"a folder sign never matches a name", 3, 10, "SUB", 2, 0},
      {"no files: the first sub-directory", 0, 10, "", 1, 0},
      {"a short list never scrolls", 3, 10, "F02", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files of the case before would still be listed: after 30 files, the case with 3 would fail
    // the count in listFiles.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    listFiles(c.files);
    FileDialog d;
    d.rows = c.rows;
    d.top = 7;   // left over from an earlier directory
    chooseDialogSelection(d, c.name);
    EXPECT_EQ(d.index, c.index);
    EXPECT_EQ(d.top, c.top);
    EXPECT_EQ(d.previousIndex, d.index);
  }
}

TEST_F(DialogList, ClampingOrder) {
  listFiles(28);   // 30 items
  struct Case {
    const char* what;
    int index, top, rows;
    int indexAfter, topAfter;
  };
  // The last page starts at 30 - 10 = 20. Index 15 lies below the window 5 to 14 and becomes the
  // top; index 25 would too, but the top is held at 20. With 40 rows, 30 - 40 is negative and the
  // top is 0.
  const Case cases[] = {
      {"above the list", -3, 0, 10, 0, 0},
      {"inside the window stays", 12, 5, 10, 12, 5},
      {"one below the window comes to the top row", 15, 5, 10, 15, 15},
      {"below the window near the end shows the last page", 25, 5, 10, 25, 20},
      {"past the end: the last item on the last page", 34, 20, 10, 29, 20},
      {"above the window comes to the top row", 3, 12, 10, 3, 3},
      {"a window taller than the list starts at 0", 29, 0, 40, 29, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileDialog d;
    d.index = c.index;
    d.top = c.top;
    d.rows = c.rows;
    clampDialogList(d);
    EXPECT_EQ(d.index, c.indexAfter);
    EXPECT_EQ(d.top, c.topAfter);
  }
}

}  // namespace

namespace {

TEST(DialogFileName, CutToADosName) {
  struct Case {
    const char* typed;
    const char* name;
  };
  // A PCX extension is dropped while another one is kept, cut to three characters; the part before
  // the dot is cut to eight. The longest result, 8 + 1 + 3 characters and the ending 0, just fills
  // the 13 bytes.
  const Case cases[] = {
      {"CAT", "CAT"},
      {"ABCDEFGHIJKL", "ABCDEFGH"},
      {"CAT.PCX", "CAT"},
      {"LONGERNAME.PCX", "LONGERNA"},
      {"NOTES.TXT", "NOTES.TXT"},
      {"REPORT.LONGEXT", "REPORT.LON"},
      {"TRAIL.", "TRAIL"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The old text shows whether an empty input really writes an empty string.
    char out[13] = "garbage";
    dialogFileName(c.typed, out, sizeof out);
    EXPECT_STREQ(out, c.name) << c.typed;
  }
}

}  // namespace
