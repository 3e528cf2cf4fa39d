// The page printers: one per printer family, each a small table of the
// family's setup and the printer (band or raster) that sends the page.
#pragma once
#include <cstdint>

#include "print/printer_string.h"

// The command strings a band family's setup fills before the first byte is sent.
struct BandCommands {
  PrinterString topFeed, lineSpacing, auxSetup, unidirectional, auxSetup2, marginSetup;
  PrinterString lineIndent, graphicsHeader, pageEnd;
};

// How a column's pin bytes go out: top pin in bit 7, reversed (top pin in
// bit 0), or three bytes as four six-bit characters.
enum class ColumnCode : uint8_t { TopInBit7, TopInBit0, SixBit };

struct BandLayout {
  uint32_t columns = 0;     // C, dot columns of a band
  uint32_t dotRows = 0;     // rows printed (whole cells for conventional pages)
  uint8_t pins = 8;         // 8 or 24 rows a band
  ColumnCode code = ColumnCode::TopInBit7;
  int32_t top = 0;          // T, in the family's vertical units
};

struct PagePrinter {
  const char* family;
  // Band families: margins, pins, column code and every string but pageEnd.
  void (*setup)(BandCommands& commands, BandLayout& layout);
  // Band families: pageEnd, once the number of bands is known.
  void (*finish)(BandCommands& commands, const BandLayout& layout);
  void (*print)(const PagePrinter& printer);
};

extern const PagePrinter NinePinFamily, EscStarFamily, QuietWriterFamily, ToshibaFamily,
    CItohFamily, PclFamily;

// The family of a printer code; nullptr for a code no family prints.
const PagePrinter* pagePrinterFor(uint16_t printerCode);

void printBandPage(const PagePrinter& printer);
void printRasterPage(const PagePrinter& printer);

// Nearest integer, halves away from zero.
int32_t roundAway(double value);
