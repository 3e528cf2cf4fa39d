// Printer engine life cycle: start-up, opening a page (validation, geometry,
// storage), clearing and closing it, and the error codes with their texts.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/memory/heap.h"
#include "print/graphics_modes.h"
#include "print/page_state.h"

// Looks up a printer's dots per inch, turns a size in inches into the dot geometry of one global
// page, and gives that page storage: cells made on first write, or 16 KB pages of expanded memory.
// openPage first closes the page before it, and sets isOpen only once storage is there. clearPage
// and closePage then depend on isOpen and on memoryKind to know what to wipe or release. Failures
// are not returned by openPage but left in page.errorCode, which printerGraphicsResult hands out
// and resets.
PageState page;

namespace {

struct Resolution {
  uint16_t code;
  uint16_t hDpi, vDpi;
};
// The count has to match the length of the table pointed to, since printerDpi walks it by index.
struct PrinterResolutions {
  uint16_t firstPrinter, lastPrinter;   // a run of printer codes sharing the table
  const Resolution* resolutions;
  int count;
};

constexpr Resolution NinePinDpi[] = {{1, 60, 72}, {3, 72, 72}, {11, 120, 72}, {12, 120, 72}, {18, 240, 72}};
constexpr Resolution EscStarDpi[] = {{0, 60, 60},   {5, 80, 60},   {6, 90, 60},   {9, 120, 60},
                                     {10, 120, 60}, {17, 240, 60}, {2, 60, 180},  {7, 90, 180},
                                     {14, 120, 180}, {16, 180, 180}, {21, 360, 180}};
constexpr Resolution QuietWriterDpi[] = {{0, 60, 60}, {13, 120, 120}, {19, 240, 240}};
constexpr Resolution ToshibaDpi[] = {{16, 180, 180}, {21, 360, 180}};
constexpr Resolution CItohDpi[] = {{22, 80, 72}, {23, 96, 72}, {24, 136, 72}, {25, 160, 72}};
constexpr Resolution PclDpi[] = {{4, 75, 75}, {8, 100, 100}, {15, 150, 150}, {20, 300, 300}};

// printerDpi stops at the first run that holds the printer, so the runs must not overlap. Printer
// 6 has its own entry because it uses another table than 0 to 5 and 7.
constexpr PrinterResolutions PrinterTable[] = {
    {0, 5, NinePinDpi, 5},     {7, 7, NinePinDpi, 5},      {6, 6, EscStarDpi, 11},
    {9, 9, EscStarDpi, 11},    {8, 8, QuietWriterDpi, 3},  {10, 10, ToshibaDpi, 2},
    {11, 11, CItohDpi, 4},     {100, 100, PclDpi, 4},
};

// The combinations some printers of a shared table cannot print.
bool rejected(uint16_t printer, uint16_t resolution) {
  // Printer 1 is hit by both rules: of the nine-pin codes 1, 3, 11, 12 and 18 it keeps only 1 and
  // 11, that is 60 and 120 dots across.
  if ((printer == 1 || printer == 2 || printer == 7) && resolution == 3) return true;
  if (printer == 1 && (resolution == 12 || resolution == 18)) return true;
  return printer == 6 && resolution == 21;
}

}  // namespace

// The two results are written only on success. A resolution that is in the table but rejected for
// this printer gives the same error as one that is not listed.
int16_t printerDpi(uint16_t printer, uint16_t resolution, uint16_t& hDpi, uint16_t& vDpi) {
  for (const PrinterResolutions& p : PrinterTable) {
    if (printer < p.firstPrinter || printer > p.lastPrinter) continue;
    for (int i = 0; i < p.count; ++i) {
      if (p.resolutions[i].code != resolution || rejected(printer, resolution)) continue;
      hDpi = p.resolutions[i].hDpi;
      vDpi = p.resolutions[i].vDpi;
      return PrinterGraphicsOk;
    }
    return PgInvalidResolution;
  }
  return PgUnknownPrinter;
}

namespace {

// Dots along one side: nearest whole dot, halves away from zero. A side of
// less than one dot or more than 65535 (also a NaN or negative size) is refused.
bool dotsAlong(uint16_t dpi, double inches, uint16_t& dots) {
  double d = std::round(dpi * inches);
  // Written as a negated range test because every comparison with a NaN is false, so a NaN ends up
  // refused. At 60 dpi, 0.01 inch rounds from 0.6 to one dot and passes, while 0.008 inch rounds
  // from 0.48 to none and fails.
  if (!(d >= 1.0 && d <= 65535.0)) return false;
  dots = static_cast<uint16_t>(d);
  return true;
}

// Cell addresses are offsets from the table itself, so this must run while the table is still
// allocated. Zeroing each entry lets clearPage keep the table: a zero reads as blank and is
// allocated again on the next write.
void freeCells() {
  for (int i = 0; i < CellTableSide * CellTableSide; ++i) {
    if (!page.cells[i]) continue;
    heapFree(reinterpret_cast<uint8_t*>(page.cells) + page.cells[i], CellBytes);
    page.cells[i] = 0;
  }
}

void exitHook() { closePage(); }

bool openExpanded() {
  uint32_t bytes = static_cast<uint32_t>(page.pageRowBytes) * page.pageRows;
  // Rounds up to whole 16 KB pages: 300 bytes by 3000 rows is 900000 bytes, a little under 55
  // pages, so 55. The largest page, 8192 bytes by 65535 rows, needs 32768, which still fits the
  // 16-bit count.
  uint32_t need = (bytes + ExpandedPageBytes - 1) / ExpandedPageBytes;
  if (!emsPresent()) { page.errorCode = PgNoEmsManager; return false; }
  uint16_t total = 0, available = 0;
  if (emsPageCounts(total, available) != 0) { page.errorCode = PgEmsError; return false; }
  if (total < need) { page.errorCode = PgTooLittleTotalEms; return false; }
  if (available < need) { page.errorCode = PgTooLittleFreeEms; return false; }
  uint16_t handle = 0;
  if (emsAllocate(static_cast<uint16_t>(need), handle) != 0) { page.errorCode = PgEmsError; return false; }
  uint16_t segment = 0;
  if (emsPageFrame(segment) != 0) {
    // isOpen is still false here, so closePage would not release this handle later.
    emsFree(handle);
    page.errorCode = PgEmsError;
    return false;
  }
  page.emsPages = static_cast<uint16_t>(need);
  page.emsHandle = handle;
  page.pageFrame = segment;
  page.frame = nullptr;
  return true;
}

}  // namespace

// Does not look for an existing cell: the caller must have found the entry empty, or the old cell
// would be lost.
uint8_t* cellForWriting(int cellRow, int cellColumn) {
  auto* cell = static_cast<uint8_t*>(heapAlloc(CellBytes));
  // Offsets are kept in 32 bits; a cell out of their reach counts as no memory.
  ptrdiff_t offset = cell ? cell - reinterpret_cast<uint8_t*>(page.cells) : 0;
  // An offset of 0 marks a missing cell in the table, so it cannot stand for a real one.
  if (!cell || offset == 0 || offset > INT32_MAX || offset < INT32_MIN) {
    if (cell) heapFree(cell, CellBytes);
    page.errorCode = PgNoMemoryForCell;
    return nullptr;
  }
  std::memset(cell, 0, CellBytes);
  page.cells[cellRow * CellTableSide + cellColumn] = static_cast<int32_t>(offset);
  return cell;
}

void initPrinterGraphics() {
  static bool hookInstalled = false;
  // Must come before the state is reset below, which would otherwise drop the only record of the
  // cells or the expanded-memory handle.
  closePage();
  // Allocations come from the program heap, whose failures answer null; the
  // exit hook keeps an expanded-memory handle from outliving the program.
  if (!hookInstalled) {
    std::atexit(exitHook);
    hookInstalled = true;
  }
  page = PageState{};
}

void openPage(uint16_t printerCode, uint16_t resolutionCode, uint16_t orientation,
              uint16_t memoryKind, double widthInches, double heightInches) {
  closePage();
  uint16_t hDpi = 0, vDpi = 0;
  int16_t error = printerDpi(printerCode, resolutionCode, hDpi, vDpi);
  // Each check runs only while there is no error yet, so the first failure is the one reported.
  if (error == PrinterGraphicsOk && orientation > OrientationLandscape) error = PgBadOrientation;
  if (error == PrinterGraphicsOk && memoryKind > MemoryExpanded) error = PgBadMemoryKind;
  if (error != PrinterGraphicsOk) { page.errorCode = error; return; }

  page.printerCode = printerCode;
  page.resolutionCode = resolutionCode;
  page.orientation = orientation;
  page.memoryKind = memoryKind;
  page.hDpi = hDpi;
  page.vDpi = vDpi;
  bool landscape = orientation == OrientationLandscape;
  // The sizes given are along the logical axes, the stored ones along the paper. Landscape 10 by 8
  // inches at 300 dpi becomes 2400 columns by 3000 rows, with pageLastX 2999 and pageLastY 2399.
  page.widthInches = landscape ? heightInches : widthInches;
  page.heightInches = landscape ? widthInches : heightInches;
  uint16_t columns = 0, rows = 0;
  if (!dotsAlong(hDpi, page.widthInches, columns) || !dotsAlong(vDpi, page.heightInches, rows) ||
      (memoryKind == MemoryConventional && (columns > 4096 || rows > 4096))) {
    page.errorCode = PgImageTooLarge;
    return;
  }
  page.pageColumns = columns;
  page.pageRows = rows;
  page.pageLastX = static_cast<uint16_t>(landscape ? rows - 1 : columns - 1);
  page.pageLastY = static_cast<uint16_t>(landscape ? columns - 1 : rows - 1);
  page.pageRowBytes = static_cast<uint16_t>((columns + 7) / 8);

  if (memoryKind == MemoryConventional) {
    // A cell is 8 bytes across and 64 rows down, both rounded up: 300 row bytes take 38 cells,
    // 3000 rows take 47. The 4096-dot limit above keeps both within the 64 by 64 table.
    page.cellColumns = static_cast<uint8_t>((page.pageRowBytes + 7) / 8);
    page.cellRows = static_cast<uint8_t>((rows + CellDots - 1) / CellDots);
    constexpr size_t TableBytes = CellTableSide * CellTableSide * sizeof(int32_t);
    page.cells = static_cast<int32_t*>(heapAlloc(TableBytes));
    if (!page.cells) { page.errorCode = PgNoMemoryForPointers; return; }
    // Needed before clearPage below, whose freeCells would take any nonzero entry for a cell to
    // free.
    std::memset(page.cells, 0, TableBytes);
  } else if (!openExpanded()) {
    return;
  }
  // Set before clearPage, which refuses to work on a page that is not open.
  page.isOpen = true;
  page.errorCode = PrinterGraphicsOk;
  // Every successful open goes back to one plane, so setSourcePlanes has to be called after
  // openPage.
  page.sourcePlanes = 1;
  clearPage();
}

// Does nothing on a closed page, so repeated calls and the exit hook do no harm. Closing an open
// page overwrites errorCode, so a caller that wants the result must fetch it first.
void closePage() {
  if (!page.isOpen) return;
  if (page.memoryKind == MemoryConventional) {
    freeCells();
    heapFree(page.cells, CellTableSide * CellTableSide * sizeof(int32_t));
    page.cells = nullptr;
  } else {
    emsFree(page.emsHandle);
    page.frame = nullptr;
  }
  page.isOpen = false;
  page.errorCode = PgNotInitialized;
}

// A conventional page is blanked by giving its cells back to the heap, an expanded one by zeroing
// each of its pages through physical page 0.
void clearPage() {
  if (!page.isOpen) { page.errorCode = PgNotInitialized; return; }
  if (page.memoryKind == MemoryConventional) {
    freeCells();
    return;
  }
  for (uint16_t p = 0; p < page.emsPages; ++p) {
    emsMapPage(page.emsHandle, p, 0);
    std::memset(emsFrameAddress(page.pageFrame), 0, ExpandedPageBytes);
  }
  // The loop maps pages without going through expandedByte, so mappedPage and frame are out of
  // step until set here. Otherwise expandedByte could skip a mapping it needs and return a byte of
  // the wrong page.
  emsMapPage(page.emsHandle, 0, 0);
  page.mappedPage = 0;
  page.frame = emsFrameAddress(page.pageFrame);
}

// Reading clears the code, so a second call answers Ok even when the page never opened.
int16_t printerGraphicsResult() {
  int16_t code = page.errorCode;
  page.errorCode = PrinterGraphicsOk;
  return code;
}

const char* printerErrorText(int16_t code) {
  struct Text { int16_t code; const char* text; };
  static constexpr Text Texts[] = {
      {0, "No printer graphics error."},
      {-1, "Printer graphics not initialized."},
      {-2, "Unknown printer."},
      {-3, "Invalid printer resolution."},
      {-4, "Orientation must be Portrait or Landscape."},
      {-5, "Image must be located conventional memory or expanded memory."},
      {-6, "Insufficient memory for image pointers."},
      {-7, "Insufficient memory for image cell."},
      {-8, "Expanded Memory Manager not installed."},
      {-9, "Insufficent total expanded memory."},
      {-10, "Insufficent available expanded memory."},
      {-11, "Expanded memory error."},
      {-12, "Invalid setting requested."},
      {-13, "Insufficent memory for filling polygon in printer graphics image."},
      {-14, "Printer not responding."},
      {-15, "Printer offline."},
      {-16, "Printer out of paper."},
      {-17, "Font file not found."},
      {-18, "Invalid font file."},
      {-19, "Out of memory for storing font."},
      {-20, "Printer graphics error."},
      {-21, "Image size too large."},
      {-22, "Problem with printer."},
      {-23, "Printer busy."},
      {-101, "Screen graphics not initialized."},
  };
  for (const Text& t : Texts)
    if (t.code == code) return t.text;
  return "Unknown printer graphics error.";
}

// Logical limits, already swapped for landscape. They are not tied to isOpen: closePage leaves
// them, and an openPage that fails early keeps the previous page's values.
uint16_t pageMaxX() { return page.pageLastX; }
uint16_t pageMaxY() { return page.pageLastY; }

// For cells this is the size with every cell allocated, not what is in use now: 38 by 47 cells
// give 914432 bytes. The offset table is not counted.
uint32_t pageImageSize() {
  if (!page.isOpen) {
    page.errorCode = PgNotInitialized;
    return 0;
  }
  if (page.memoryKind == MemoryExpanded) return static_cast<uint32_t>(page.emsPages) * ExpandedPageBytes;
  return static_cast<uint32_t>(page.cellColumns) * page.cellRows * CellBytes;
}

// Counts the bits needed for maxColour, at least one: 1 gives 1, 15 gives 4, 255 gives 8.
// putBitmap multiplies its row stride by this, so it draws the first plane of each row and steps
// over the rest.
void setSourcePlanes(uint16_t maxColour) {
  uint8_t planes = 1;
  while (planes < 16 && (maxColour >> planes) != 0) ++planes;
  page.sourcePlanes = planes;
}

uint16_t bandTotal() { return page.bandTotal; }
