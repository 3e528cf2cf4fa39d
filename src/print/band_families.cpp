// The set-ups of the five dot-matrix families: margins, top feed, spacing,
// margin or indent, graphics header and page end, from the placed page.
#include "print/graphics_modes.h"
#include "print/page_printers.h"
#include "print/page_state.h"

namespace {

// Builds, for each dot-matrix family, the command strings and the layout that printBandPage later
// sends; nothing goes to the printer from here. pagePrinterFor turns a printer code into a family
// record, whose setup runs first and whose finish runs once page.bandTotal is known. Each setup
// sets the page margins before it converts the page position into printer units, because topUnits
// and leftUnits subtract them.
constexpr uint8_t Esc = 0x1B;
constexpr uint8_t LineFeed = 0x0A;
constexpr uint8_t FormFeed = 0x0C;

// The result is negative when the page starts nearer the edge than the margin, so callers test or
// clamp it before it becomes a byte. A position of 1.371 with a margin of 0.871 and a factor of
// 216 gives 108.
int32_t topUnits(double factor) { return roundAway((page.posY - page.topMargin) * factor); }
int32_t leftUnits(double factor) { return roundAway((page.posX - page.leftMargin) * factor); }

void setMargins(double left, double top) {
  page.leftMargin = left;
  page.topMargin = top;
}

// ESC, the mode letter (and its second byte), then C as two binary bytes, low first.
void binaryHeader(PrinterString& s, const GraphicsMode& mode, uint32_t columns) {
  appendByte(s, Esc);
  appendByte(s, static_cast<uint8_t>(mode.letter));
  if (mode.extra) appendByte(s, mode.extra);
  // 960 columns go out as 0xC0, 0x03, since 3 * 256 + 192 = 960.
  appendByte(s, static_cast<uint8_t>(columns % 256));
  appendByte(s, static_cast<uint8_t>(columns / 256));
}

// The form feed is only stored here; printBandPage sends it when page.ejectPage is set.
void formFeedEnd(BandCommands& commands, const BandLayout&) { appendByte(commands.pageEnd, FormFeed); }

// ---- NinePinFamily: printers 0, 1, 2, 3, 4, 5, 7

void setupNinePin(BandCommands& c, BandLayout& layout) {
  const uint16_t printer = page.printerCode;
  if (printer == 3) setMargins(0.88, 0.22);
  else setMargins(0.25, 0.871);
  binaryHeader(c.graphicsHeader, graphicsModeFor(NinePinModes, page.resolutionCode), layout.columns);

  if (printer == 0 || printer == 1) {
    const int32_t t = layout.top = topUnits(36);
    if (t > 0) {
      // ESC A 72 put into effect by ESC 2 makes a line one inch high, and ESC A 2 makes it 1/36
      // inch, the unit of t. At t = 90 two tall line feeds cover 72 units and 18 short ones the
      // rest.
      if (t / 36 > 0) {
        appendBytes(c.topFeed, {Esc, 0x41, 0x48, Esc, 0x32});
        appendRepeated(c.topFeed, &LineFeed, 1, t / 36);
      }
      appendBytes(c.topFeed, {Esc, 0x41, 0x02, Esc, 0x32});
      appendRepeated(c.topFeed, &LineFeed, 1, t % 36);
    }
  } else {
    const int32_t t = layout.top = topUnits(216);
    if (t > 0) {
      // The feed length is a single byte, so whole inches go out as feeds of 216 units and the
      // rest as one more: t = 500 gives two full feeds and one of 68.
      const uint8_t fullFeed[] = {Esc, 0x4A, 0xD8};
      appendRepeated(c.topFeed, fullFeed, 3, t / 216);
      appendBytes(c.topFeed, {Esc, 0x4A, static_cast<uint8_t>(t % 216)});
    }
  }
  // 24/216 inch is 1/9 inch, the height of eight pins 1/72 inch apart, so successive bands join.
  appendBytes(c.lineSpacing, {Esc, 0x33, 0x18});
  appendBytes(c.unidirectional, {Esc, 0x55, 0x31});

  const bool marginPrinter = printer == 2 || printer == 3;
  const double g = (printer == 0 || printer == 1 || printer == 7) ? 17.1 : 17.16;
  const int32_t l = leftUnits(g);
  if (l > 0) {
    // 0x0F selects condensed print, so l counts columns of about 1/17 inch. Printers 2 and 3 get a
    // left margin that holds for the whole page; the others get a tab stop at column l, and each
    // band line must then begin with a tab to reach it.
    if (marginPrinter) {
      appendBytes(c.marginSetup, {0x0F, Esc, 0x6C, static_cast<uint8_t>(l)});
    } else {
      appendBytes(c.marginSetup, {0x0F, Esc, 0x44, static_cast<uint8_t>(l), 0x00});
      appendByte(c.lineIndent, 0x09);
    }
  }
}

// ---- EscStarFamily: printers 6, 9

void setupEscStar(BandCommands& c, BandLayout& layout) {
  setMargins(0.37, 0.12);
  // The pin count decides how many bytes printBandPage sends per column, so it has to agree with
  // the mode chosen from the resolution code on the next line.
  layout.pins = page.vDpi == 180 ? 24 : 8;
  binaryHeader(c.graphicsHeader, graphicsModeFor(EscStarModes, page.resolutionCode), layout.columns);
  const int32_t t = layout.top = topUnits(180);
  if (t > 0) {
    const uint8_t fullFeed[] = {Esc, 0x4A, 0xB4};
    appendRepeated(c.topFeed, fullFeed, 3, t / 180);
    appendBytes(c.topFeed, {Esc, 0x4A, static_cast<uint8_t>(t % 180), 0x0D});
  }
  appendBytes(c.lineSpacing, {Esc, 0x33, 0x18});
  appendBytes(c.unidirectional, {Esc, 0x55, 0x31});
  const int32_t l = leftUnits(60);
  // The position is resent with each band because every line ends with a carriage return. It is in
  // 1/60 inch, low byte first: l = 300 gives 44, 1.
  if (l > 0) appendBytes(c.lineIndent, {Esc, 0x24, static_cast<uint8_t>(l % 256), static_cast<uint8_t>(l / 256)});
}

// ---- QuietWriterFamily: printer 8
void setupQuietWriter(BandCommands& c, BandLayout& layout) {
  setMargins(0.0, 0.25);
  const uint16_t res = page.resolutionCode;
  binaryHeader(c.graphicsHeader, graphicsModeFor(QuietWriterModes, res), layout.columns);
  appendBytes(c.topFeed, {Esc, 0x5B, 0x5C, 0x04, 0x00, 0x00, 0x00, 0xF0, 0x00});
  const int32_t t = layout.top = topUnits(240);
  if (t > 0) {
    const uint8_t fullFeed[] = {Esc, 0x4A, 0xF0};
    appendRepeated(c.topFeed, fullFeed, 3, t / 240);
    appendBytes(c.topFeed, {Esc, 0x4A, static_cast<uint8_t>(t % 240)});
  }
  // Eight dot rows a line whatever the resolution.
  appendBytes(c.lineSpacing, {Esc, 0x33, static_cast<uint8_t>(res == 13 ? 0x10 : res == 19 ? 0x08 : 0x20)});
  appendBytes(c.auxSetup2, {Esc, 0x6E, 0x02});
  const int32_t l = leftUnits(17);
  // ESC X takes the left and right margin columns. The right one is fixed at 226, and a left value
  // outside 1 to 221 sends no margin command at all.
  if (l >= 1 && l <= 221) appendBytes(c.marginSetup, {Esc, 0x0F, Esc, 0x58, static_cast<uint8_t>(l), 0xE2});
}

// ---- ToshibaFamily: printer 10
// A position as three characters: 40h plus the high byte, then the two nibbles of the low one.
void appendPosition(PrinterString& s, int32_t v) {
  // A negative position becomes 0. For v = 300 the characters are 0x41, 0x42, 0x4C, from 1 * 256 +
  // 2 * 16 + 12.
  const uint32_t u = static_cast<uint32_t>(v < 0 ? 0 : v);
  appendBytes(s, {static_cast<uint8_t>(0x40 + u / 256), static_cast<uint8_t>(0x40 + (u % 256) / 16),
                  static_cast<uint8_t>(0x40 + u % 16)});
}

// Top and left are sent as absolute positions, so there is no test for a positive value as in the
// other families; appendPosition does the clamping.
void setupToshiba(BandCommands& c, BandLayout& layout) {
  setMargins(0.25, 0.871);
  layout.pins = 24;
  layout.code = ColumnCode::SixBit;
  appendBytes(c.graphicsHeader,
              {Esc, static_cast<uint8_t>(graphicsModeFor(ToshibaModes, page.resolutionCode).letter)});
  appendDecimal(c.graphicsHeader, layout.columns, 4);
  layout.top = topUnits(48);
  appendBytes(c.topFeed, {Esc, 0x56});
  appendPosition(c.topFeed, layout.top);
  appendBytes(c.lineIndent, {Esc, 0x48});
  appendPosition(c.lineIndent, leftUnits(120));
  appendBytes(c.lineSpacing, {Esc, 0x4C, 0x30, 0x37});
  appendBytes(c.auxSetup, {Esc, 0x4B, 0x31});
  appendBytes(c.unidirectional, {Esc, 0x3E});
}

// ---- CItohFamily: printer 11
// Line spacing 72/144 inch, then whole half-inch feeds and the rest in one feed.
void appendCItohFeed(PrinterString& s, int32_t units) {
  // The spacing command goes out even when there is nothing to feed. 200 units become two line
  // feeds of 72, then a spacing of 56 and one more line feed. The spacing stays changed
  // afterwards, so the band spacing has to be sent after the top feed.
  appendBytes(s, {Esc, 0x54, 0x37, 0x32});
  if (units <= 0) return;   // a feed back up the page is never sent
  appendRepeated(s, &LineFeed, 1, units / 72);
  if (units % 72) {
    appendBytes(s, {Esc, 0x54});
    appendDecimal(s, static_cast<uint32_t>(units % 72), 2);
    appendByte(s, LineFeed);
  }
}

void setupCItoh(BandCommands& c, BandLayout& layout) {
  setMargins(0.25, 0.0);
  layout.code = ColumnCode::TopInBit0;
  // The pitch letter fixes the dot density, so it is sent once with the opening strings, while the
  // graphics header with the column count is repeated for each band.
  appendBytes(c.marginSetup,
              {Esc, static_cast<uint8_t>(graphicsModeFor(CItohPitches, page.resolutionCode).letter)});
  appendBytes(c.graphicsHeader, {Esc, 0x53});
  appendDecimal(c.graphicsHeader, layout.columns, 4);
  const int32_t t = layout.top = topUnits(144);
  if (t > 0) appendCItohFeed(c.topFeed, t);
  appendBytes(c.lineSpacing, {Esc, 0x54, 0x31, 0x36});
  appendBytes(c.auxSetup, {Esc, 0x21});
  appendBytes(c.unidirectional, {Esc, 0x3E});
  // Centred on an 8-inch line whatever the page's position.
  const int32_t d = (8 * static_cast<int32_t>(page.hDpi) - static_cast<int32_t>(page.pageColumns)) / 2;
  // With 80 dots per inch and 480 page columns, d is (640 - 480) / 2 = 80. A page wider than eight
  // inches gets no indent.
  if (d > 0) {
    appendBytes(c.lineIndent, {Esc, 0x46});
    appendDecimal(c.lineIndent, static_cast<uint32_t>(d), 4);
  }
}

// The page ends by feeding from the last band to where the next page's top feed starts.
void finishCItoh(BandCommands& c, const BandLayout& layout) {
  // Bands are 16/144 inch high, nine to the inch, so bandTotal / 9.0 is the printed height. This
  // needs page.bandTotal and layout.top already set, which is why it cannot be done in setupCItoh.
  const int32_t e = roundAway((page.bandTotal / 9.0 - page.heightInches) * 72);
  appendCItohFeed(c.pageEnd, layout.top - e);
}

}  // namespace

const PagePrinter NinePinFamily = {"NinePinFamily", setupNinePin, formFeedEnd, printBandPage};
const PagePrinter EscStarFamily = {"EscStarFamily", setupEscStar, formFeedEnd, printBandPage};
const PagePrinter QuietWriterFamily = {"QuietWriterFamily", setupQuietWriter, formFeedEnd, printBandPage};
const PagePrinter ToshibaFamily = {"ToshibaFamily", setupToshiba, formFeedEnd, printBandPage};
const PagePrinter CItohFamily = {"CItohFamily", setupCItoh, finishCItoh, printBandPage};

// Callers must expect a null pointer for a code that has no family.
const PagePrinter* pagePrinterFor(uint16_t printerCode) {
  switch (printerCode) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 7: return &NinePinFamily;
    case 6: case 9: return &EscStarFamily;
    case 8: return &QuietWriterFamily;
    case 10: return &ToshibaFamily;
    case 11: return &CItohFamily;
    case 100: return &PclFamily;
    default: return nullptr;
  }
}
