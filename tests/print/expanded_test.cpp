// Pages in expanded memory: the pages a page needs, the manager's refusals,
// clearing fresh memory, rows across two 16 KB pages and the exit hook.
#include "print_fixture.h"

namespace {

class ExpandedPage : public PrintMachine {
 protected:
  void restartEms(int total, int freePages) {
    config.emsPages = total;
    config.emsFreePages = freePages;
    startDevices();
  }
};

TEST_F(ExpandedPage, NeedAndRefusals) {
  // 8 x 10 inches at 300 dpi: 300 x 3000 = 900,000 bytes, 55 pages of 16 KB.
  open(100, 20, OrientationPortrait, MemoryExpanded, 8.0, 10.0);
  EXPECT_EQ(pageImageSize(), 55u * 16384u);
  EXPECT_EQ(emsAllocatedPages(), 55);
  closePage();
  EXPECT_EQ(emsAllocatedPages(), 0);

  const struct { const char* what; int total, freePages; int16_t error; } cases[] = {
      {"40 free of 60", 60, 40, PgTooLittleFreeEms},
      {"50 in all", 50, -1, PgTooLittleTotalEms},
      {"50 in all, 10 free", 50, 10, PgTooLittleTotalEms},
      {"no manager", -1, -1, PgNoEmsManager},
      {"exactly 55 free", 60, 55, PrinterGraphicsOk},
  };
  for (const auto& c : cases) {
    restartEms(c.total, c.freePages);
    openPage(100, 20, OrientationPortrait, MemoryExpanded, 8.0, 10.0);
    EXPECT_EQ(printerGraphicsResult(), c.error) << c.what;
    EXPECT_EQ(emsAllocatedPages(), c.error ? 0 : 55) << c.what;
    closePage();
  }
}

TEST_F(ExpandedPage, AManagerThatFailsLeavesNothingAllocated) {
  EmsRegisters r;
  do {   // take every handle
    r = EmsRegisters{};
    r.ah = 0x43;
    r.bx = 1;
    emsInterrupt(r);
  } while (r.ah == EmsOk);
  int before = emsAllocatedPages();
  openPage(100, 20, OrientationPortrait, MemoryExpanded, 1.0, 1.0);
  EXPECT_EQ(printerGraphicsResult(), PgEmsError);
  EXPECT_EQ(emsAllocatedPages(), before);
  putDot(0, 0, 1);
  EXPECT_EQ(printerGraphicsResult(), PgNotInitialized);
}

// Without a manager nothing calls it; with one, a dot costs a manager call only
// when it lies in another 16 KB page than the last one.
TEST_F(ExpandedPage, ManagerCalls) {
  restartEms(-1, -1);
  openPage(100, 20, OrientationPortrait, MemoryExpanded, 1.0, 1.0);
  EXPECT_EQ(printerGraphicsResult(), PgNoEmsManager);
  EXPECT_EQ(emsCallCount(), 0);

  restartEms(512, -1);
  open(100, 20, OrientationPortrait, MemoryExpanded, 8.0, 10.0);   // 300 bytes a row
  const struct { const char* what; int16_t x, y; int calls; } dots[] = {
      {"rows 0 to 53 lie in page 0, mapped after clearing", 0, 0, 0},
      {"same page", 2399, 53, 0},
      {"row 55 is in page 1", 0, 55, 1},
      {"page 1 again", 1000, 60, 0},
      {"back to page 0", 5, 5, 1},
      {"the last page", 2399, 2999, 1},
  };
  for (const auto& d : dots) {
    int before = emsCallCount();
    putDot(d.x, d.y, 1);
    EXPECT_EQ(emsCallCount() - before, d.calls) << d.what;
    before = emsCallCount();
    EXPECT_NE(readPageByte(static_cast<uint16_t>(d.x), static_cast<uint16_t>(d.y)), 0) << d.what;
    EXPECT_EQ(emsCallCount(), before) << d.what << ": reading back maps nothing";
  }
  int before = emsCallCount();
  EXPECT_EQ(readPageByte(0, 3000), 0);
  EXPECT_EQ(emsCallCount(), before);   // past the page, nothing is mapped
}

TEST_F(ExpandedPage, OpeningClearsEveryPage) {
  open(100, 20, OrientationPortrait, MemoryExpanded, 8.0, 10.0);   // fresh pages hold A5h
  for (uint16_t y : {0, 54, 55, 1500, 2999})
    for (uint16_t x : {0, 1000, 2399}) EXPECT_EQ(readPageByte(x, y), 0) << x << "," << y;
  putDot(2399, 2999, 1);
  EXPECT_EQ(readPageByte(2399, 2999), 0x01);
  EXPECT_EQ(readPageByte(0, 3000), 0);   // past the page, nothing is mapped
  EXPECT_EQ(readPageByte(2400, 0), 0);
  clearPage();
  EXPECT_EQ(readPageByte(2399, 2999), 0);
}

// 1888 dots make 236 bytes a row: row 69 starts at 16,284, 100 bytes before
// the end of the first page.
TEST_F(ExpandedPage, RasterRowAcrossTwoPages) {
  open(100, 20, OrientationPortrait, MemoryExpanded, 1888.0 / 300, 0.25);
  putDot(799, 69, 1);    // last dot of byte 99, the last byte in page 0
  putDot(800, 69, 1);    // first dot of byte 100, the first in page 1
  putDot(1887, 69, 1);
  putDot(0, 70, 1);
  EXPECT_EQ(readPageByte(799, 69), 0x01);
  EXPECT_EQ(readPageByte(800, 69), 0x80);
  printPage(true);
  Bytes out = printed();
  const Bytes header = text("\x1B*b236W");
  auto at = out.begin();
  for (int row = 0; row <= 69; ++row) {
    at = std::search(at, out.end(), header.begin(), header.end());
    ASSERT_NE(at, out.end()) << row;
    if (row < 69) at += static_cast<ptrdiff_t>(header.size());
  }
  at += static_cast<ptrdiff_t>(header.size());
  Bytes want(236, 0);
  want[99] = 0x01;
  want[100] = 0x80;
  want[235] = 0x01;
  EXPECT_EQ(Bytes(at, at + 236), want);
  EXPECT_EQ(Bytes(at + 236, at + 236 + static_cast<ptrdiff_t>(header.size())), header);
  EXPECT_EQ(at[236 + static_cast<ptrdiff_t>(header.size())], 0x80);
}

TEST_F(ExpandedPage, LandscapeDotsAcrossManyPages) {
  // Logical x runs down the paper, through every 16 KB page of the bitmap.
  open(100, 20, OrientationLandscape, MemoryExpanded, 10.0, 8.0);
  EXPECT_EQ(pageMaxX(), 2999);
  EXPECT_EQ(pageMaxY(), 2399);
  for (int16_t x = 0; x <= 2999; x += 7) putDot(x, 3, 1);
  for (uint16_t py = 0; py <= 2999; ++py)
    ASSERT_EQ(readPageByte(2396, py), py % 7 == 0 ? 0x08 : 0x00) << py;
}

// The exit hook releases the page's expanded memory however the program ends.
// Run in a fresh process: a hook installed before the engine's runs after it.
void checkAtExit() { std::_Exit(emsAllocatedPages() == 0 ? 0 : 3); }

TEST(ExitHook, ReleasesAnOpenExpandedPage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit(checkAtExit);
        heapInit(1u << 20);
        MachineConfig config;
        emsStart(config);
        initPrinterGraphics();
        openPage(100, 20, OrientationPortrait, MemoryExpanded, 2.0, 2.0);
        if (printerGraphicsResult() != 0 || emsAllocatedPages() == 0) std::_Exit(4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
