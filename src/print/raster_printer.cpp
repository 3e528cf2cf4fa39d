// The raster printer of the page-printer family: the page as PCL raster rows
// at the picture's position on the sheet.
#include <initializer_list>

#include "print/graphics_modes.h"
#include "print/page_printers.h"
#include "print/page_state.h"

namespace {

constexpr uint8_t Esc = 0x1B;

void sendText(std::initializer_list<uint8_t> bytes) { sendToPrinter(bytes.begin(), bytes.size()); }

void sendDecimal(uint32_t value) {
  PrinterString s;
  appendDecimal(s, value);
  sendString(s);
}

uint32_t positionDots(double inches, double margin) {
  int32_t v = roundAway((inches - margin) * 300);
  return v < 0 ? 0u : static_cast<uint32_t>(v);
}

uint32_t resolutionDpi(uint16_t code) {
  for (const RasterResolution& r : RasterResolutions)
    if (r.resolution == code) return r.dpi;
  return 300;
}

void sendRowHeader(uint32_t bytes) {
  sendText({Esc, 0x2A, 0x62});
  sendDecimal(bytes);
  sendText({'W'});
}

// Whole cells across, blank where a cell does not exist.
void sendConventionalRow(uint32_t row) {
  static const uint8_t Blank[8] = {};
  sendRowHeader(static_cast<uint32_t>(page.cellColumns) * 8);
  for (int c = 0; c < page.cellColumns; ++c) {
    const uint8_t* cell = cellAt(static_cast<int>(row / CellDots), c);
    sendToPrinter(cell ? cell + (row % CellDots) * 8 : Blank, 8);
  }
}

// A row may straddle two 16 KB pages: the part in the mapped page goes first,
// then the next page is mapped and the rest follows from its start.
void sendExpandedRow(uint32_t row) {
  sendRowHeader(page.pageRowBytes);
  uint32_t offset = row * page.pageRowBytes;
  uint32_t left = page.pageRowBytes;
  while (left > 0) {
    const uint8_t* bytes = expandedByte(offset);
    uint32_t inPage = ExpandedPageBytes - (offset & (ExpandedPageBytes - 1));
    uint32_t n = left < inPage ? left : inPage;
    sendToPrinter(bytes, n);
    offset += n;
    left -= n;
  }
}

}  // namespace

void printRasterPage(const PagePrinter&) {
  if (checkPrinterStatus() != 0) return;
  page.leftMargin = 0.2;
  page.topMargin = 0.475;
  sendText({Esc, 0x26, 0x6C, 0x30, 0x4F});   // portrait: landscape pages are turned already
  sendText({Esc, 0x2A, 0x70});
  sendDecimal(positionDots(page.posX, page.leftMargin));
  sendText({'x'});
  sendDecimal(positionDots(page.posY, page.topMargin));
  sendText({'Y'});
  sendText({Esc, 0x2A, 0x74});
  sendDecimal(resolutionDpi(page.resolutionCode));
  sendText({'R'});
  sendText({Esc, 0x2A, 0x72, 0x31, 0x41});

  const bool expanded = page.memoryKind == MemoryExpanded;
  page.bandTotal = expanded ? page.pageRows : static_cast<uint16_t>(page.cellRows * CellDots);
  for (uint32_t row = 0; row < page.bandTotal; ++row) {
    if (expanded) sendExpandedRow(row);
    else sendConventionalRow(row);
    if (page.abortCheck && page.abortCheck()) {
      page.ejectPage = true;
      break;
    }
  }
  sendText({Esc, 0x2A, 0x72, 0x42});
  if (page.ejectPage) sendText({Esc, 0x26, 0x6C, 0x30, 0x48});
}

const PagePrinter PclFamily = {"PclFamily", nullptr, nullptr, printRasterPage};
