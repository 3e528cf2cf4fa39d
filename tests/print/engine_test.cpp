// The printer engine: page opening and its errors, geometry, drawing in both
// orientations and both storages, status handling and the result code.
#include <cmath>

#include "print_fixture.h"

namespace {

// The first six values are the arguments of openPage in its own order, and expected is the result
// code read straight after the call.
struct OpenCase {
  const char* what;
  uint16_t printer, resolution, orientation, memory;
  double width, height;
  int16_t expected;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Engine : public PrintMachine {};

// Cases with two wrong arguments fix the order of the checks: printer, resolution, orientation,
// then memory kind. The size cases use valid arguments otherwise. In landscape the height runs
// across the paper, so 14 inches at 300 dpi become 4200 columns there, too many for conventional
// memory.
TEST_F(Engine, OpenPageChecksInOrder) {
  const OpenCase cases[] = {
      {"printer 1 has no resolution 12", 1, 12, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 12 does not exist", 12, 11, 0, 0, 1, 1, PgUnknownPrinter},
      {"unknown printer before a bad orientation", 12, 11, 2, 2, 1, 1, PgUnknownPrinter},
      {"bad resolution before a bad orientation", 0, 2, 2, 0, 1, 1, PgInvalidResolution},
      {"orientation 2 after printer and resolution", 0, 11, 2, 0, 1, 1, PgBadOrientation},
      {"orientation before memory kind", 0, 11, 2, 2, 1, 1, PgBadOrientation},
      {"memory kind 2", 0, 11, 0, 2, 1, 1, PgBadMemoryKind},
      {"printers 1, 2, 7 lack resolution 3", 7, 3, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 1 lacks resolution 3", 1, 3, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 2 lacks resolution 3", 2, 3, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 2 has resolution 12", 2, 12, 0, 0, 1, 1, PrinterGraphicsOk},
      {"printer 6 has resolution 16", 6, 16, 0, 0, 1, 1, PrinterGraphicsOk},
      {"24-pin resolutions are not the 9-pin ones", 9, 11, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 8 has no resolution 17", 8, 17, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 10 has no resolution 17", 10, 17, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 11 has no resolution 21", 11, 21, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 100 has no resolution 21", 100, 21, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 99 does not exist", 99, 20, 0, 0, 1, 1, PgUnknownPrinter},
      {"printer 101 does not exist", 101, 20, 0, 0, 1, 1, PgUnknownPrinter},
      {"printer 1 lacks resolution 18", 1, 18, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 6 lacks resolution 21", 6, 21, 0, 0, 1, 1, PgInvalidResolution},
      {"printer 9 has resolution 21", 9, 21, 0, 0, 1, 1, PrinterGraphicsOk},
      {"printer 4 has resolution 3", 4, 3, 0, 0, 1, 1, PrinterGraphicsOk},
      {"14 inches at 300 dpi is 4200 columns", 100, 20, 0, 0, 14, 1, PgImageTooLarge},
      {"expanded memory holds 4200 columns", 100, 20, 0, 1, 14, 1, PrinterGraphicsOk},
      {"landscape turns the long side down the paper", 100, 20, 1, 0, 1, 14, PgImageTooLarge},
      {"a page of no dots", 100, 20, 0, 0, 0, 1, PgImageTooLarge},
      {"a negative size", 100, 20, 0, 1, 1, -2, PgImageTooLarge},
      {"a size that is not a number", 100, 20, 0, 1, std::nan(""), 1, PgImageTooLarge},
      {"more than 65535 rows", 100, 20, 0, 1, 0.1, 300, PgImageTooLarge},
  };
  for (const OpenCase& c : cases) {
    openPage(c.printer, c.resolution, c.orientation, c.memory, c.width, c.height);
    EXPECT_EQ(printerGraphicsResult(), c.expected) << c.what;
    // Closing after every case, refused ones included, keeps a page from one case out of the next.
    closePage();
  }
}

TEST_F(Engine, GeometryFollowsOrientation) {
  open(3, 11, OrientationPortrait, MemoryConventional, 1.0, 1.0);
  EXPECT_EQ(pageMaxX(), 119);
  EXPECT_EQ(pageMaxY(), 71);
  // The paper is the same 120 x 72 dots; turning it swaps the two limits, with logical x now
  // running over the 72 dpi side's counterpart.
  open(3, 11, OrientationLandscape, MemoryConventional, 1.0, 1.0);
  EXPECT_EQ(pageMaxX(), 71);
  EXPECT_EQ(pageMaxY(), 119);
  // 6 x 4 inches at 120 x 72 dpi: 720 x 288 dots, 90 bytes a row, 12 x 5 cells.
  open(0, 11, OrientationPortrait, MemoryConventional, 6.0, 4.0);
  // A cell covers 64 x 64 dots, 512 bytes. Partly used cells count whole: 720 / 64 = 11.25 gives
  // 12 across, and 288 / 64 = 4.5 gives 5 down.
  EXPECT_EQ(pageImageSize(), 12u * 5u * 512u);
}

// A 1 x 1-inch page is hDpi x vDpi dots, for every printer family and resolution.
TEST_F(Engine, DotsPerInch) {
  const struct { uint16_t printer, resolution, hDpi, vDpi; } cases[] = {
      {0, 1, 60, 72},     {0, 3, 72, 72},     {0, 11, 120, 72},   {0, 12, 120, 72},  {7, 18, 240, 72},
      {9, 0, 60, 60},     {9, 5, 80, 60},     {9, 6, 90, 60},     {9, 9, 120, 60},   {9, 10, 120, 60},
      {9, 17, 240, 60},   {9, 2, 60, 180},    {9, 7, 90, 180},    {9, 14, 120, 180}, {9, 16, 180, 180},
      {9, 21, 360, 180},  {8, 0, 60, 60},     {8, 13, 120, 120},  {8, 19, 240, 240}, {10, 16, 180, 180},
      {10, 21, 360, 180}, {11, 22, 80, 72},   {11, 23, 96, 72},   {11, 24, 136, 72}, {11, 25, 160, 72},
      {100, 4, 75, 75},   {100, 8, 100, 100}, {100, 15, 150, 150}, {100, 20, 300, 300},
  };
  for (const auto& c : cases) {
    open(c.printer, c.resolution, OrientationPortrait, MemoryExpanded, 1.0, 1.0);
    // The limits are the highest valid coordinates, so the number of dots is one more.
    EXPECT_EQ(pageMaxX() + 1, c.hDpi) << c.printer << "/" << c.resolution;
    EXPECT_EQ(pageMaxY() + 1, c.vDpi) << c.printer << "/" << c.resolution;
  }
  // Sides round to the nearest dot, halves away from zero: 0.5 x 75 = 37.5.
  open(100, 4, OrientationPortrait, MemoryExpanded, 0.5, 0.1);
  // 37.5 rounds up to 38 dots, numbered 0 to 37. Cutting off the fraction would give 36 here and 6
  // below.
  EXPECT_EQ(pageMaxX(), 37);
  EXPECT_EQ(pageMaxY(), 7);   // 7.5 dots
}

TEST_F(Engine, LandscapeOriginIsTheTopRightCorner) {
  for (uint16_t memory : {MemoryConventional, MemoryExpanded}) {
    open(100, 20, OrientationLandscape, memory, 1.0, 0.5);   // 150 columns, 300 rows
    putDot(0, 0, 1);
    // Logical (0, 0) is paper column 149 in row 0. 149 % 8 is 5, so the dot is bit 0x04 of the
    // byte that covers columns 144 to 151.
    EXPECT_EQ(readPageByte(149, 0), 0x80 >> (149 % 8)) << "memory " << memory;
    // Logical x runs down the paper.
    putDot(5, 0, 1);
    EXPECT_EQ(readPageByte(149, 5), 0x80 >> (149 % 8));
    EXPECT_EQ(readPageByte(0, 0), 0);
  }
}

TEST_F(Engine, DotsOffThePageChangeNothing) {
  open(3, 11, OrientationPortrait, MemoryConventional, 1.0, 1.0);
  // Free heap is the witness here: a stray dot that reached the cell code would take 512 bytes
  // even if nothing showed on the page.
  size_t freeBefore = heapTotalFree();
  // The first two points lie one past the right and bottom edges, the next two one before the left
  // and top.
  const int16_t offPage[][2] = {{120, 0}, {0, 72}, {-1, 0}, {0, -1}, {32767, 32767}};
  for (const auto& d : offPage) putDot(d[0], d[1], 1);
  EXPECT_EQ(printerGraphicsResult(), 0);
  EXPECT_EQ(heapTotalFree(), freeBefore);   // no cell was made
}

TEST_F(Engine, CellsAreMadeOnFirstWrite) {
  open(100, 20, OrientationPortrait, MemoryConventional, 2.0, 2.0);   // 600 x 600: 10 x 10 cells
  size_t freeBefore = heapTotalFree();
  // 70 / 64 is 1 and 130 / 64 is 2, so this dot lies in cell (1, 2), as does (71, 131) below.
  putDot(70, 130, 0);   // clearing a dot makes its cell too
  EXPECT_EQ(freeBefore - heapTotalFree(), 512u);
  putDot(71, 131, 1);   // same cell
  EXPECT_EQ(freeBefore - heapTotalFree(), 512u);
  // The image size counts the whole grid of 100 cells, although only one has been made so far.
  EXPECT_EQ(pageImageSize(), 10u * 10u * 512u);
  EXPECT_EQ(readPageByte(71, 131), 0x80 >> 7);
  putDot(71, 131, 0);
  EXPECT_EQ(readPageByte(71, 131), 0);
  clearPage();
  // Clearing returns the cells to the heap instead of filling them with zeros. The pointer table
  // stays, as it was already allocated when freeBefore was taken.
  EXPECT_EQ(heapTotalFree(), freeBefore);
}

TEST_F(Engine, OpenOnAnOpenPageReleasesItEvenWhenTheNewOneFails) {
  size_t freeAtStart = heapTotalFree();
  open(100, 20, OrientationPortrait, MemoryConventional, 2.0, 2.0);
  putDot(10, 10, 1);
  putDot(500, 500, 1);
  EXPECT_LT(heapTotalFree(), freeAtStart);
  // Printer 12 is refused, yet the old page is gone: its pointer table and both cells are back on
  // the heap, and the dot drawn next finds no page.
  openPage(12, 0, 0, 0, 1, 1);
  EXPECT_EQ(printerGraphicsResult(), PgUnknownPrinter);
  EXPECT_EQ(heapTotalFree(), freeAtStart);
  putDot(0, 0, 1);
  EXPECT_EQ(printerGraphicsResult(), PgNotInitialized);
}

TEST_F(Engine, OutOfMemory) {
  // The table takes 16 KB, which leaves exactly the 512 bytes of one cell.
  heapInit(16 * 1024 + 512);   // the pointer table and one cell
  initPrinterGraphics();
  open(100, 20, OrientationPortrait, MemoryConventional, 1.0, 1.0);
  putDot(0, 0, 1);
  EXPECT_EQ(printerGraphicsResult(), 0);
  // (100, 100) belongs to cell (1, 1), while the only cell that fitted is (0, 0). The failure is
  // reported but the page stays open.
  putDot(100, 100, 1);            // a second cell does not fit: its dots are lost
  EXPECT_EQ(printerGraphicsResult(), PgNoMemoryForCell);
  EXPECT_EQ(readPageByte(100, 100), 0);
  putDot(1, 0, 1);                // drawing goes on in the cell that exists
  // Dots 0 and 1 are the two highest bits, 0x80 and 0x40.
  EXPECT_EQ(readPageByte(0, 0), 0xC0);
  // The page is closed before the heap is set up anew, because its table and cell live in the old
  // one.
  closePage();
  // One byte less than the table needs, so opening fails before any cell is asked for.
  heapInit(16 * 1024 - 1);
  openPage(100, 20, OrientationPortrait, MemoryConventional, 1.0, 1.0);
  EXPECT_EQ(printerGraphicsResult(), PgNoMemoryForPointers);
}

TEST_F(Engine, ResultCodeIsReadOnce) {
  // Reading hands out the code and resets it to 0, which is why the second read differs. Any later
  // check has to follow the call it is about directly.
  EXPECT_EQ(printerGraphicsResult(), PgNotInitialized);   // start-up state
  EXPECT_EQ(printerGraphicsResult(), 0);
  putDot(0, 0, 1);
  EXPECT_EQ(printerGraphicsResult(), PgNotInitialized);
  open(0, 11, 0, 0, 1, 1);
  closePage();
  EXPECT_EQ(printerGraphicsResult(), PgNotInitialized);
  // With no page the size is 0, and asking for it sets the error again, as the next line shows.
  EXPECT_EQ(pageImageSize(), 0u);
  EXPECT_EQ(printerGraphicsResult(), PgNotInitialized);
  printPage(true);   // no page: nothing is printed, and that is no success
  EXPECT_EQ(printerGraphicsResult(), PgNotInitialized);
  EXPECT_TRUE(printed().empty());
}

TEST_F(Engine, ErrorTexts) {
  // The texts are compared letter for letter. Codes without a text of their own, such as -24 and
  // the positive 5, share the last one.
  EXPECT_STREQ(printerErrorText(0), "No printer graphics error.");
  EXPECT_STREQ(printerErrorText(-5), "Image must be located conventional memory or expanded memory.");
  EXPECT_STREQ(printerErrorText(-9), "Insufficent total expanded memory.");
  EXPECT_STREQ(printerErrorText(-23), "Printer busy.");
  EXPECT_STREQ(printerErrorText(-101), "Screen graphics not initialized.");
  EXPECT_STREQ(printerErrorText(-24), "Unknown printer graphics error.");
  EXPECT_STREQ(printerErrorText(5), "Unknown printer graphics error.");
}

TEST_F(Engine, SourcePlanes) {
  open(100, 20, OrientationPortrait, MemoryConventional, 1.0, 1.0);
  // Two rows of a four-plane source: only plane 0 of each row is drawn.
  const uint8_t bitmap[] = {7, 0, 1, 0, 0xF0, 0xFF, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF, 0xFF};
  // The planes follow from the bits in the highest colour: 15 and 8 need four, so row 1 starts
  // four bytes after row 0, at 0x0F. With 1 there is one plane and row 1 is the very next byte,
  // 0xFF; 0 counts as one plane too.
  const struct { uint16_t maxColour; uint8_t row1; } cases[] = {{15, 0x0F}, {8, 0x0F}, {1, 0xFF}, {0, 0xFF}};
  for (const auto& c : cases) {
    // Both rows are blanked so that a result cannot be left over from the case before.
    clearPage();
    setSourcePlanes(c.maxColour);
    putBitmap(0, 0, bitmap, WriteCopy);
    EXPECT_EQ(readPageByte(0, 0), 0xF0) << c.maxColour;
    EXPECT_EQ(readPageByte(0, 1), c.row1) << c.maxColour;
  }
}

}  // namespace
