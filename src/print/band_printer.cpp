// The band printer of the dot-matrix families: set-up strings, then bands of
// 8 or 24 dot rows sent column by column in the family's graphics mode.
#include <cmath>

#include "print/bit_matrix.h"
#include "print/page_printers.h"
#include "print/page_state.h"

namespace {

// Prints one page: the family's setup fills the command strings, the opening strings go out once,
// and then each band is sent as indent, graphics header, column data and line end. sendBand turns
// page rows into pin columns and gathers them in the shared line buffer, while the command strings
// go straight to the printer. The buffer therefore has to be flushed before the next band's
// strings are sent.
constexpr uint8_t CarriageReturn = 0x0D;
constexpr uint8_t LineFeed = 0x0A;

// Band lines are gathered here and sent in blocks, so no band needs an allocation.
struct LineOutput {
  uint8_t bytes[8192] = {};
  size_t used = 0;
};
LineOutput line;

inline void flushLine() {
  sendToPrinter(line.bytes, line.used);
  line.used = 0;
}

inline void putLine(const uint8_t* bytes, size_t count) {
  // A single piece must fit the buffer; the callers here pass at most four bytes.
  if (line.used + count > sizeof line.bytes) flushLine();
  for (size_t i = 0; i < count; ++i) line.bytes[line.used++] = bytes[i];
}

// One page byte per row and group of eight pins, then the eight columns by masks.
void sendBand(const BandLayout& layout, uint32_t firstRow) {
  const int groups = layout.pins / 8;
  for (uint32_t bx = 0; bx < layout.columns / 8; ++bx) {
    uint64_t columns[3] = {0, 0, 0};
    bool any = false;
    for (int g = 0; g < groups; ++g) {
      uint64_t rows = 0;
      for (int i = 0; i < 8; ++i) {
        uint32_t row = firstRow + static_cast<uint32_t>(g * 8 + i);
        // Rows below the page count as blank, which fills up a last band that is only partly
        // covered.
        uint8_t b = row < layout.dotRows
                        ? readPageByte(static_cast<uint16_t>(bx * 8), static_cast<uint16_t>(row)) : 0;
        rows |= static_cast<uint64_t>(b) << (56 - 8 * i);
      }
      if (rows) {
        columns[g] = transpose8(rows);
        any = true;
      }
    }
    for (int j = 0; j < 8; ++j) {
      uint8_t b[3] = {};
      for (int g = 0; g < groups; ++g) b[g] = static_cast<uint8_t>(columns[g] >> (56 - 8 * j));
      switch (layout.code) {
        case ColumnCode::TopInBit7: putLine(b, static_cast<size_t>(groups)); break;
        case ColumnCode::TopInBit0: {
          // Only the first group is sent, so this code suits an eight-pin layout.
          uint8_t r = reverseBits(b[0]);
          putLine(&r, 1);
          break;
        }
        case ColumnCode::SixBit: {
          uint8_t out[4] = {0, 0, 0, 0};   // a column without a dot is four zero bytes
          if (any && (b[0] | b[1] | b[2])) {
            // 24 pins are cut into four groups of six bits, each marked with 0xC0: FF 00 01
            // becomes FF F0 C0 C1.
            out[0] = static_cast<uint8_t>((b[0] >> 2) | 0xC0);
            out[1] = static_cast<uint8_t>(((b[0] & 0x03) << 4) | (b[1] >> 4) | 0xC0);
            out[2] = static_cast<uint8_t>(((b[1] & 0x0F) << 2) | (b[2] >> 6) | 0xC0);
            out[3] = static_cast<uint8_t>((b[2] & 0x3F) | 0xC0);
          }
          putLine(out, 4);
          break;
        }
      }
    }
  }
}

}  // namespace

int32_t roundAway(double value) { return static_cast<int32_t>(std::round(value)); }

void printBandPage(const PagePrinter& printer) {
  if (checkPrinterStatus() != 0) return;
  BandCommands commands;
  BandLayout layout;
  if (page.memoryKind == MemoryConventional) {
    layout.dotRows = static_cast<uint32_t>(page.cellRows) * CellDots;
    layout.columns = static_cast<uint32_t>(page.cellColumns) * CellDots;
  } else {
    layout.dotRows = page.pageRows;
    layout.columns = static_cast<uint32_t>(page.pageRowBytes) * 8;
  }
  // Rows and columns must be known by now, because setup writes the column count into the graphics
  // header.
  printer.setup(commands, layout);
  const uint32_t bytesPerColumn = layout.pins / 8u;
  // Rounds up to whole bands: 100 rows with 24 pins make 13 row bytes and 5 bands. It has to
  // precede finish, which may read the total.
  page.bandTotal = static_cast<uint16_t>(((layout.dotRows + 7) / 8 + bytesPerColumn - 1) / bytesPerColumn);
  printer.finish(commands, layout);

  // The top feed comes before the line spacing because some families change the spacing in order
  // to feed.
  const PrinterString* opening[] = {&commands.topFeed, &commands.lineSpacing, &commands.auxSetup,
                                    &commands.unidirectional, &commands.auxSetup2, &commands.marginSetup};
  for (const PrinterString* s : opening) sendString(*s);
  sendToPrinter(&CarriageReturn, 1);

  const uint8_t lineEnd[2] = {CarriageReturn, LineFeed};
  for (uint32_t band = 0; band < page.bandTotal; ++band) {
    sendString(commands.lineIndent);
    sendString(commands.graphicsHeader);
    line.used = 0;
    sendBand(layout, band * layout.pins);
    putLine(lineEnd, 2);
    flushLine();
    // Checked only between bands, so the printer has received every column the header announced.
    // An abort forces the page end out.
    if (page.abortCheck && page.abortCheck()) {
      page.ejectPage = true;
      break;
    }
  }
  if (page.ejectPage) sendString(commands.pageEnd);
}
