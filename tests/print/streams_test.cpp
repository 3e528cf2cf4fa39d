// Byte streams of the six printer families, worked out from the families'
// command descriptions: a small page each, top feeds, column encodings, the
// conventional band and raster layouts and the abort rule.
#include <cstring>

#include "print_fixture.h"

namespace {

constexpr uint8_t Esc = 0x1B;
const Bytes Lf = bytes({0x0A});
const Bytes CrLf = bytes({0x0D, 0x0A});
const Bytes FormFeed = bytes({0x0C});

class Streams : public PrintMachine {
 protected:
  // Opens a page, sets the dots and prints it with eject.
  Bytes printDots(uint16_t printer, uint16_t resolution, uint16_t memory, double width, double height,
                  std::initializer_list<std::pair<int, int>> dots) {
    openPage(printer, resolution, OrientationPortrait, memory, width, height);
    EXPECT_EQ(printerGraphicsResult(), 0);
    for (auto [x, y] : dots) putDot(int16_t(x), int16_t(y), 1);
    printPage(true);
    EXPECT_EQ(printerGraphicsResult(), 0);
    Bytes out = printed();
    closePage();
    std::filesystem::resize_file(lpt1, 0);   // the port keeps appending to it
    return out;
  }
};

struct FamilyCase {
  const char* family;
  uint16_t printer, resolution;
  double width, height;
  std::initializer_list<std::pair<int, int>> dots;
  Bytes expected;
};

// Each page lies centred on the sheet: 0.1 inch wide, so posX = 4.2, and
// 0.1 inch tall (posY = 5.45) unless said otherwise. All in expanded memory,
// so a band is as wide as the page's bytes.
TEST_F(Streams, ASmallPageInEveryFamily) {
  const Bytes pclRow = text("\x1B*b4W");
  const FamilyCase cases[] = {
      // 12 x 7 dots, C = 16, one band. T = round(4.579 x 36) = 165 = 4 x 36 + 21;
      // L = round(3.95 x 17.1) = 68 (44h), a tab stop.
      {"NinePinFamily", 0, 11, 0.1, 0.1, {{0, 0}, {1, 1}, {11, 6}},
       bytes({Esc, 0x41, 0x48, Esc, 0x32}) + repeat(Lf, 4) + bytes({Esc, 0x41, 0x02, Esc, 0x32}) +
           repeat(Lf, 21) + bytes({Esc, 0x33, 0x18, Esc, 0x55, 0x31, 0x0F, Esc, 0x44, 0x44, 0x00, 0x0D}) +
           bytes({0x09, Esc, 0x4C, 16, 0}) + bytes({0x80, 0x40}) + Bytes(9, 0) + bytes({0x02}) +
           Bytes(4, 0) + CrLf + FormFeed},
      // 36 x 36 dots at 360 x 180 (24 pins), C = 40, two bands. posY = 5.4:
      // T = round(5.28 x 180) = 950 = 5 x 180 + 50; L = round(3.83 x 60) = 230 (E6h).
      {"EscStarFamily", 9, 21, 0.1, 0.2, {{0, 0}, {0, 23}, {35, 35}},
       repeat(bytes({Esc, 0x4A, 0xB4}), 5) + bytes({Esc, 0x4A, 50, 0x0D}) +
           bytes({Esc, 0x33, 0x18, Esc, 0x55, 0x31, 0x0D}) +
           bytes({Esc, 0x24, 0xE6, 0x00, Esc, 0x2A, 0x28, 40, 0}) + bytes({0x80, 0x00, 0x01}) +
           Bytes(39 * 3, 0) + CrLf +
           bytes({Esc, 0x24, 0xE6, 0x00, Esc, 0x2A, 0x28, 40, 0}) + Bytes(35 * 3, 0) +
           bytes({0x00, 0x10, 0x00}) + Bytes(4 * 3, 0) + CrLf + FormFeed},
      // 24 x 24 dots at 240 x 240, three bands of 8. T = round(5.2 x 240) = 1248 =
      // 5 x 240 + 48; L = round(4.2 x 17) = 71 (47h).
      {"QuietWriterFamily", 8, 19, 0.1, 0.1, {{2, 9}},
       bytes({Esc, 0x5B, 0x5C, 0x04, 0x00, 0x00, 0x00, 0xF0, 0x00}) + repeat(bytes({Esc, 0x4A, 0xF0}), 5) +
           bytes({Esc, 0x4A, 48, Esc, 0x33, 0x08, Esc, 0x6E, 0x02, Esc, 0x0F, Esc, 0x58, 71, 0xE2, 0x0D}) +
           bytes({Esc, 0x5A, 24, 0}) + Bytes(24, 0) + CrLf +
           bytes({Esc, 0x5A, 24, 0}) + bytes({0, 0, 0x40}) + Bytes(21, 0) + CrLf +
           bytes({Esc, 0x5A, 24, 0}) + Bytes(24, 0) + CrLf + FormFeed},
      // 36 x 18 dots at 360 x 180, one band of 24 pins, C = 40. T = round(4.579 x 48) =
      // 220 = 0 / 13 / 12; L = round(3.95 x 120) = 474 = 1 / 13 / 10.
      {"ToshibaFamily", 10, 21, 0.1, 0.1, {{0, 0}, {0, 17}, {1, 8}},
       bytes({Esc, 0x56, 0x40, 0x4D, 0x4C, Esc, 0x4C, 0x30, 0x37, Esc, 0x4B, 0x31, Esc, 0x3E, 0x0D}) +
           bytes({Esc, 0x48, 0x41, 0x4D, 0x4A}) + bytes({Esc, 0x1D}) + text("0040") +
           bytes({0xE0, 0xC0, 0xC1, 0xC0, 0xC0, 0xC8, 0xC0, 0xC0}) + Bytes(38 * 4, 0) + CrLf + FormFeed},
      // 16 x 7 dots at 160 x 72, one band. T = round(5.45 x 144) = 785 = 10 x 72 + 65;
      // D = (1280 - 16) div 2 = 632; E = round((1/9 - 0.1) x 72) = 1, so R = 784 = 10 x 72 + 64.
      {"CItohFamily", 11, 25, 0.1, 0.1, {{0, 0}, {3, 6}},
       bytes({Esc, 0x54, 0x37, 0x32}) + repeat(Lf, 10) + bytes({Esc, 0x54}) + text("65") + Lf +
           bytes({Esc, 0x54, 0x31, 0x36, Esc, 0x21, Esc, 0x3E, Esc, 0x50, 0x0D}) +
           bytes({Esc, 0x46}) + text("0632") + bytes({Esc, 0x53}) + text("0016") +
           bytes({0x01, 0x00, 0x00, 0x40}) + Bytes(12, 0) + CrLf +
           bytes({Esc, 0x54, 0x37, 0x32}) + repeat(Lf, 10) + bytes({Esc, 0x54}) + text("64") + Lf},
      // 30 x 33 dots, 4 bytes a row. posY = 5.445: X = round(4.0 x 300) = 1200,
      // Y = round(4.97 x 300) = 1491.
      {"PclFamily", 100, 20, 0.1, 0.11, {{0, 0}, {29, 32}},
       bytes({Esc, 0x26, 0x6C, 0x30, 0x4F}) + text("\x1B*p1200x1491Y") + text("\x1B*t300R") +
           bytes({Esc, 0x2A, 0x72, 0x31, 0x41}) + pclRow + bytes({0x80, 0, 0, 0}) +
           repeat(pclRow + Bytes(4, 0), 31) + pclRow + bytes({0, 0, 0, 0x04}) +
           bytes({Esc, 0x2A, 0x72, 0x42, Esc, 0x26, 0x6C, 0x30, 0x48})},
  };
  for (const FamilyCase& c : cases) {
    Bytes out = printDots(c.printer, c.resolution, MemoryExpanded, c.width, c.height, c.dots);
    EXPECT_TRUE(out == c.expected) << c.family << "\n got " << hex(out) << "\nwant " << hex(c.expected);
  }
}

// The 6 x 4-inch nine-pin page in conventional memory: 720 x 288 dots padded to
// 12 x 5 cells, so C = 768 and 40 bands; posX = 1.25, posY = 3.5.
TEST_F(Streams, NinePinPageOfSixByFourInches) {
  Bytes out = printDots(0, 11, MemoryConventional, 6.0, 4.0, {{719, 287}, {0, 8}});
  // T = round(2.629 x 36) = 95 = 2 x 36 + 23; L = round(1.0 x 17.1) = 17.
  Bytes expected = bytes({Esc, 0x41, 0x48, Esc, 0x32, 0x0A, 0x0A, Esc, 0x41, 0x02, Esc, 0x32}) +
                   repeat(Lf, 23) + bytes({Esc, 0x33, 0x18, Esc, 0x55, 0x31, 0x0F, Esc, 0x44, 0x11, 0x00, 0x0D});
  for (int band = 0; band < 40; ++band) {
    Bytes columns(768, 0);
    if (band == 1) columns[0] = 0x80;
    if (band == 35) columns[719] = 0x01;
    expected = expected + bytes({0x09, Esc, 0x4C, 0x00, 0x03}) + columns + CrLf;
  }
  expected = expected + FormFeed;
  EXPECT_EQ(out, expected);
  EXPECT_EQ(bandTotal(), 40);
}

struct TopCase {
  const char* what;
  uint16_t printer, resolution;
  double height;
  Bytes start;   // the stream up to and including the line spacing
};

TEST_F(Streams, TopFeeds) {
  const TopCase cases[] = {
      // posY = 2.26: T = round(1.389 x 36) = 50.
      {"T = 50, printer 1", 1, 11, 6.48,
       bytes({Esc, 0x41, 0x48, Esc, 0x32, 0x0A, Esc, 0x41, 0x02, Esc, 0x32}) + repeat(Lf, 14) +
           bytes({Esc, 0x33, 0x18})},
      // posY = 1.425: T = round(0.554 x 36) = 20, less than one 72/72-inch line.
      {"T = 20, printer 0", 0, 11, 8.15, bytes({Esc, 0x41, 0x02, Esc, 0x32}) + repeat(Lf, 20) + bytes({Esc, 0x33, 0x18})},
      // posY = 1.22: T = round(1.0 x 216) = 216.
      {"T = 216, printer 3", 3, 11, 8.56, bytes({Esc, 0x4A, 0xD8, Esc, 0x4A, 0x00, Esc, 0x33, 0x18})},
      // posY = 0.5: T = round(0.28 x 216) = 60.
      {"T = 60, printer 3", 3, 11, 10.0, bytes({Esc, 0x4A, 60, Esc, 0x33, 0x18})},
      // posY = 2.5: T = round(1.629 x 216) = 352 = 216 + 136.
      {"T = 352, printer 2", 2, 18, 6.0, bytes({Esc, 0x4A, 0xD8, Esc, 0x4A, 136, Esc, 0x33, 0x18})},
      // Pages that start at or above the first printable line.
      {"T < 0, printer 0", 0, 11, 10.0, bytes({Esc, 0x33, 0x18})},
      {"T < 0, printer 3", 3, 11, 11.0, bytes({Esc, 0x33, 0x18})},
      {"T < 0, EscStarFamily", 9, 21, 11.0, bytes({Esc, 0x33, 0x18})},
      {"T < 0, QuietWriterFamily", 8, 19, 11.0,
       bytes({Esc, 0x5B, 0x5C, 0x04, 0x00, 0x00, 0x00, 0xF0, 0x00, Esc, 0x33, 0x08})},
      {"T < 0, ToshibaFamily", 10, 21, 11.0, bytes({Esc, 0x56, 0x40, 0x40, 0x40, Esc, 0x4C, 0x30, 0x37})},
      {"T = 0, CItohFamily", 11, 25, 11.0, bytes({Esc, 0x54, 0x31, 0x36})},
      {"Y < 0, PclFamily", 100, 20, 11.0, bytes({Esc, 0x26, 0x6C, 0x30, 0x4F}) + text("\x1B*p1200x0Y")},
  };
  for (const TopCase& c : cases) {
    Bytes out = printDots(c.printer, c.resolution, MemoryExpanded, 0.1, c.height, {});
    Bytes start(out.begin(), out.begin() + static_cast<ptrdiff_t>(std::min(out.size(), c.start.size())));
    EXPECT_EQ(start, c.start) << c.what << "\n got " << hex(start);
  }
}

TEST_F(Streams, TwentyFourPinColumns) {
  const struct {
    const char* what;
    uint16_t printer;
    std::initializer_list<std::pair<int, int>> dots;
    Bytes header, columns;
  } cases[] = {
      {"top and bottom, ESC *", 9, {{0, 0}, {0, 23}}, bytes({Esc, 0x2A, 0x28, 8, 0}),
       bytes({0x80, 0x00, 0x01, 0, 0, 0})},
      {"top and bottom, six-bit", 10, {{0, 0}, {0, 23}}, bytes({Esc, 0x1D}) + text("0008"),
       bytes({0xE0, 0xC0, 0xC0, 0xC1, 0, 0, 0, 0})},
      {"middle pins, six-bit", 10, {{0, 7}, {0, 8}, {0, 15}, {0, 16}}, bytes({Esc, 0x1D}) + text("0008"),
       bytes({0xC0, 0xD8, 0xC6, 0xC0, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    // 3 x 24 dots: one byte of columns, one band.
    Bytes out = printDots(c.printer, 21, MemoryExpanded, 3.0 / 360, 24.0 / 180, c.dots);
    Bytes want = c.header + c.columns;
    auto at = std::search(out.begin(), out.end(), c.header.begin(), c.header.end());
    ASSERT_NE(at, out.end()) << c.what;
    ASSERT_GE(out.end() - at, static_cast<ptrdiff_t>(want.size()));
    EXPECT_EQ(Bytes(at, at + static_cast<ptrdiff_t>(want.size())), want) << c.what;
  }
  // A full column of six-bit characters.
  Bytes out = printDots(10, 21, MemoryExpanded, 3.0 / 360, 24.0 / 180,
                        {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9},
                         {1, 10}, {1, 11}, {1, 12}, {1, 13}, {1, 14}, {1, 15}, {1, 16}, {1, 17},
                         {1, 18}, {1, 19}, {1, 20}, {1, 21}, {1, 22}, {1, 23}});
  EXPECT_EQ(occurrences(out, bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})), 1);
}

TEST_F(Streams, RasterRowsOfAConventionalPage) {
  // 4 x 4 inches at 300 dpi: 1200 x 1200 dots in 19 x 19 cells.
  Bytes out = printDots(100, 20, MemoryConventional, 4.0, 4.0, {{1199, 1199}});
  const Bytes row = bytes({Esc, 0x2A, 0x62, 0x31, 0x35, 0x32, 0x57});
  EXPECT_EQ(occurrences(out, row), 1216);
  EXPECT_EQ(bandTotal(), 1216);
  // posX = 2.25, posY = 3.5: X = round(2.05 x 300) = 615, Y = round(3.025 x 300) = 908.
  const Bytes start = bytes({Esc, 0x26, 0x6C, 0x30, 0x4F}) + text("\x1B*p615x908Y\x1B*t300R") +
                      bytes({Esc, 0x2A, 0x72, 0x31, 0x41});
  const Bytes end = bytes({Esc, 0x2A, 0x72, 0x42, Esc, 0x26, 0x6C, 0x30, 0x48});
  ASSERT_EQ(out.size(), start.size() + 1216 * (row.size() + 152) + end.size());
  EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<ptrdiff_t>(start.size())), start);
  EXPECT_EQ(Bytes(out.end() - static_cast<ptrdiff_t>(end.size()), out.end()), end);
  // Dot 1199 of row 1199: byte 149 (bit 0) of that row.
  size_t row1199 = start.size() + 1199 * (row.size() + 152) + row.size();
  EXPECT_EQ(out[row1199 + 149], 0x01);
  EXPECT_EQ(out[row1199 + 150], 0x00);
}

// Where the picture's left edge comes from: the end of the opening strings,
// the carriage return and the start of the first band, per family and position.
TEST_F(Streams, LeftEdges) {
  const struct { const char* what; uint16_t printer, resolution; double width; Bytes sequence; } cases[] = {
      // posX = 1.25 for 6 inches: L = round(1.0 x 17.16) = 17, a left margin.
      {"printer 2, margin", 2, 18, 6.0, bytes({Esc, 0x55, 0x31, 0x0F, Esc, 0x6C, 17, 0x0D, Esc, 0x5A, 0xA0, 0x05})},
      // leftMargin 0.88: L = round(0.37 x 17.16) = 6.
      {"printer 3, margin", 3, 11, 6.0, bytes({Esc, 0x55, 0x31, 0x0F, Esc, 0x6C, 6, 0x0D, Esc, 0x4C, 0xD0, 0x02})},
      {"printer 4, tab", 4, 18, 6.0,
       bytes({Esc, 0x55, 0x31, 0x0F, Esc, 0x44, 17, 0x00, 0x0D, 0x09, Esc, 0x5A, 0xA0, 0x05})},
      {"printer 7, tab", 7, 18, 6.0,
       bytes({Esc, 0x55, 0x31, 0x0F, Esc, 0x44, 17, 0x00, 0x0D, 0x09, Esc, 0x5A, 0xA0, 0x05})},
      // 8 inches: posX = 0.25, L = 0.
      {"printer 0 at the margin", 0, 11, 8.0, bytes({Esc, 0x55, 0x31, 0x0D, Esc, 0x4C, 0xC0, 0x03})},
      {"ESC * left of the margin", 9, 21, 8.0, bytes({Esc, 0x55, 0x31, 0x0D, Esc, 0x2A, 0x28, 0x40, 0x0B})},
      // L = round(0.88 x 60) = 53.
      {"ESC * position", 9, 21, 6.0,
       bytes({Esc, 0x55, 0x31, 0x0D, Esc, 0x24, 53, 0, Esc, 0x2A, 0x28, 0x70, 0x08})},
      {"QuietWriter at the paper's edge", 8, 19, 8.5, bytes({Esc, 0x6E, 0x02, 0x0D, Esc, 0x5A, 0xF8, 0x07})},
      // L = round(-0.25 x 120) = -30, taken as 0; 3060 dots in 383 bytes make C = 3064.
      {"Toshiba left of the margin", 10, 21, 8.5,
       bytes({Esc, 0x3E, 0x0D, Esc, 0x48, 0x40, 0x40, 0x40, Esc, 0x1D}) + text("3064")},
      // Centred on an 8-inch line: D = (1280 - 1280) div 2 = 0, then (640 - 480) div 2 = 80.
      {"C.Itoh full line", 11, 25, 8.0, bytes({Esc, 0x50, 0x0D, Esc, 0x53}) + text("1280")},
      {"C.Itoh centred", 11, 22, 6.0, bytes({Esc, 0x4E, 0x0D, Esc, 0x46}) + text("0080\x1BS0480")},
  };
  for (const auto& c : cases) {
    Bytes out = printDots(c.printer, c.resolution, MemoryExpanded, c.width, 0.1, {});
    EXPECT_EQ(occurrences(out, c.sequence), 1) << c.what;
  }
}

bool abortAtOnce() { return true; }

TEST_F(Streams, AbortAfterTheFirstBandStillEndsThePage) {
  const struct { const char* what; uint16_t printer, resolution; bool eject; Bytes lastBand, end; } cases[] = {
      {"nine-pin, eject", 0, 11, true, bytes({0x09, Esc, 0x4C, 0x00, 0x03}), FormFeed},
      {"nine-pin, no eject asked", 0, 11, false, bytes({0x09, Esc, 0x4C, 0x00, 0x03}), FormFeed},
      // C = 960; T = round(3.5 x 144) = 504, E = round((40 / 9 - 4) x 72) = 32, R = 472 = 6 x 72 + 40.
      {"C.Itoh feed", 11, 25, true, bytes({Esc, 0x53}) + text("0960"),
       bytes({Esc, 0x54, 0x37, 0x32}) + repeat(Lf, 6) + bytes({Esc, 0x54}) + text("40") + Lf},
      {"raster", 100, 20, true, text("\x1B*b232W"),
       bytes({Esc, 0x2A, 0x72, 0x42, Esc, 0x26, 0x6C, 0x30, 0x48})},
  };
  for (const auto& c : cases) {
    setAbortCheck(abortAtOnce);
    openPage(c.printer, c.resolution, OrientationPortrait, MemoryConventional, 6.0, 4.0);
    ASSERT_EQ(printerGraphicsResult(), 0);
    printPage(c.eject);
    Bytes out = printed();
    EXPECT_EQ(occurrences(out, c.lastBand), 1) << c.what;
    EXPECT_GT(bandTotal(), 1) << c.what;
    auto at = std::search(out.begin(), out.end(), c.lastBand.begin(), c.lastBand.end());
    ASSERT_NE(at, out.end()) << c.what;
    EXPECT_EQ(Bytes(out.end() - static_cast<ptrdiff_t>(c.end.size()), out.end()), c.end) << c.what;
    closePage();
    std::filesystem::resize_file(lpt1, 0);   // the port keeps appending to it
  }
  setAbortCheck(nullptr);
}

// A dense random pattern against the column rule itself: pin i of a band is
// byte i div 8, bit 7 - (i mod 8) of its column (bit i mod 8 for the C.Itoh),
// 1 when the dot is set; rows past the page are blank. Pages of 0.2 x 0.3 inch,
// so posX = 4.15.
TEST_F(Streams, BandColumnsOfARandomPattern) {
  const struct {
    const char* what;
    uint16_t printer, resolution, memory;
    uint32_t columns, bands;   // C and bandTotal
    Bytes indent, header;
  } cases[] = {
      // 24 x 22 dots.
      {"nine-pin", 0, 11, MemoryExpanded, 24, 3, bytes({0x09}), bytes({Esc, 0x4C, 24, 0})},
      // 72 x 54 dots; L = round(3.78 x 60) = 227.
      {"ESC * 24-pin", 9, 21, MemoryExpanded, 72, 3, bytes({Esc, 0x24, 227, 0}), bytes({Esc, 0x2A, 0x28, 72, 0})},
      // Two cells across, one down: 64 rows in three bands of 24.
      {"ESC * 24-pin in cells", 9, 21, MemoryConventional, 128, 3, bytes({Esc, 0x24, 227, 0}),
       bytes({Esc, 0x2A, 0x28, 128, 0})},
      // L = round(3.9 x 120) = 468 = 1 x 256 + 13 x 16 + 4.
      {"six-bit 24-pin", 10, 21, MemoryExpanded, 72, 3, bytes({Esc, 0x48, 0x41, 0x4D, 0x44}),
       bytes({Esc, 0x1D}) + text("0072")},
      {"six-bit 24-pin in cells", 10, 21, MemoryConventional, 128, 3, bytes({Esc, 0x48, 0x41, 0x4D, 0x44}),
       bytes({Esc, 0x1D}) + text("0128")},
      // 32 x 22 dots; D = (1280 - 32) div 2 = 624.
      {"C.Itoh", 11, 25, MemoryExpanded, 32, 3, bytes({Esc, 0x46}) + text("0624"), bytes({Esc, 0x53}) + text("0032")},
      // 48 x 72 dots.
      {"QuietWriter", 8, 19, MemoryExpanded, 48, 9, Bytes(), bytes({Esc, 0x5A, 48, 0})},
  };
  for (const auto& c : cases) {
    openPage(c.printer, c.resolution, OrientationPortrait, c.memory, 0.2, 0.3);
    ASSERT_EQ(printerGraphicsResult(), 0) << c.what;
    const int lastX = pageMaxX(), lastY = pageMaxY();
    std::vector<std::vector<bool>> dots(static_cast<size_t>(lastY + 1), std::vector<bool>(static_cast<size_t>(lastX + 1)));
    uint32_t seed = 12345;
    for (int y = 0; y <= lastY; ++y)
      for (int x = 0; x <= lastX; ++x) {
        seed = seed * 1103515245u + 12345u;
        // Some columns and some groups of eight rows stay blank, so that 24-pin
        // columns come with every mix of empty and filled bytes.
        bool on = ((seed >> 16) % 5) < 2 && x % 11 != 3 && (y / 8) % 4 > 1;
        dots[static_cast<size_t>(y)][static_cast<size_t>(x)] = on;
        putDot(int16_t(x), int16_t(y), on);
      }
    printPage(false);
    EXPECT_EQ(bandTotal(), c.bands) << c.what;
    const bool cItoh = c.printer == 11, sixBit = c.printer == 10;
    const int pins = c.printer == 9 || sixBit ? 24 : 8;
    Bytes want;
    for (uint32_t band = 0; band < c.bands; ++band) {
      want = want + c.indent + c.header;
      for (uint32_t x = 0; x < c.columns; ++x) {
        uint8_t b[3] = {0, 0, 0};
        for (int i = 0; i < pins; ++i) {
          uint32_t y = band * static_cast<uint32_t>(pins) + static_cast<uint32_t>(i);
          if (x > static_cast<uint32_t>(lastX) || y > static_cast<uint32_t>(lastY) || !dots[y][x]) continue;
          b[i / 8] |= static_cast<uint8_t>(cItoh ? 1 << (i % 8) : 0x80 >> (i % 8));
        }
        if (!sixBit) {
          want.insert(want.end(), b, b + pins / 8);
        } else if (b[0] | b[1] | b[2]) {
          want = want + bytes({static_cast<uint8_t>(0xC0 | b[0] >> 2),
                               static_cast<uint8_t>(0xC0 | (b[0] & 3) << 4 | b[1] >> 4),
                               static_cast<uint8_t>(0xC0 | (b[1] & 15) << 2 | b[2] >> 6),
                               static_cast<uint8_t>(0xC0 | (b[2] & 63))});
        } else {
          want = want + Bytes(4, 0);
        }
      }
      want = want + CrLf;
    }
    Bytes out = printed();
    ASSERT_GE(out.size(), want.size()) << c.what;
    EXPECT_TRUE(Bytes(out.end() - static_cast<ptrdiff_t>(want.size()), out.end()) == want) << c.what;
    closePage();
    std::filesystem::resize_file(lpt1, 0);
  }
}

// The C.Itoh page end feeds R = T - E: with E = round((bandTotal / 9 - height) x 72).
TEST_F(Streams, CItohPageEnds) {
  const Bytes spacing = bytes({Esc, 0x54, 0x37, 0x32});
  const struct { const char* what; uint16_t memory; double height; Bytes topFeed, end; } cases[] = {
      // 720 rows, 90 bands: E = 0; posY = 0.5, T = 72 = 1 x 72 + 0, so R = 72.
      {"whole half inches", MemoryExpanded, 10.0, spacing + Lf, spacing + Lf},
      // 792 rows, 99 bands: T = 0 and E = 0, so R = 0: the spacing command alone.
      {"as tall as the sheet", MemoryExpanded, 11.0, Bytes(), spacing},
      // 13 cells of 64 rows make 104 bands: E = round((104 / 9 - 11) x 72) = 40, so
      // R = -40; the paper is not fed back, only the spacing command goes out.
      {"padded past the sheet", MemoryConventional, 11.0, Bytes(), spacing},
  };
  const Bytes opening = bytes({Esc, 0x54, 0x31, 0x36, Esc, 0x21, Esc, 0x3E, Esc, 0x50, 0x0D});
  for (const auto& c : cases) {
    Bytes out = printDots(11, 25, c.memory, 0.1, c.height, {});
    Bytes start = c.topFeed + opening;
    ASSERT_GE(out.size(), start.size() + c.end.size() + 2) << c.what;
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<ptrdiff_t>(start.size())), start) << c.what;
    Bytes end = CrLf + c.end;
    EXPECT_EQ(Bytes(out.end() - static_cast<ptrdiff_t>(end.size()), out.end()), end) << c.what;
  }
}

TEST_F(Streams, NoEjectLeavesThePageEndOut) {
  openPage(0, 11, OrientationPortrait, MemoryExpanded, 0.1, 0.1);
  printPage(false);
  Bytes out = printed();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(Bytes(out.end() - 2, out.end()), CrLf);
}

TEST_F(Streams, EightPinEscStarAndTheModeHeaders) {
  // 240 x 60 dpi prints 8 pins a band; 0.1 x 0.2 inch is 24 x 12 dots, two bands.
  Bytes out = printDots(6, 17, MemoryExpanded, 0.1, 0.2, {{0, 0}, {0, 11}});
  const Bytes header = bytes({Esc, 0x5A, 24, 0});
  EXPECT_EQ(occurrences(out, header + bytes({0x80})), 1);
  EXPECT_EQ(occurrences(out, header + bytes({0x10})), 1);
  // Pages 0.1 inch wide: C is the dots across rounded up to whole bytes.
  const struct { uint16_t printer, resolution; Bytes sequence; } modes[] = {
      {4, 1, bytes({Esc, 'K', 8, 0})},          {4, 3, bytes({Esc, '*', 0x05, 8, 0})},
      {4, 12, bytes({Esc, 'Y', 16, 0})},        {4, 18, bytes({Esc, 'Z', 24, 0})},
      {6, 0, bytes({Esc, 'K', 8, 0})},          {6, 5, bytes({Esc, '*', 0x04, 8, 0})},
      {6, 6, bytes({Esc, '*', 0x06, 16, 0})},   {9, 9, bytes({Esc, 'L', 16, 0})},
      {9, 10, bytes({Esc, 'Y', 16, 0})},        {9, 17, bytes({Esc, 'Z', 24, 0})},
      {6, 2, bytes({Esc, '*', 0x20, 8, 0})},    {9, 7, bytes({Esc, '*', 0x26, 16, 0})},
      {9, 14, bytes({Esc, '*', 0x21, 16, 0})},  {9, 16, bytes({Esc, '*', 0x27, 24, 0})},
      {8, 0, bytes({Esc, 'K', 8, 0})},          {8, 13, bytes({Esc, 'L', 16, 0})},
      // The QuietWriter's line spacing is eight dot rows at each resolution.
      {8, 0, bytes({Esc, 0x33, 0x20, Esc, 0x6E, 0x02})},
      {8, 13, bytes({Esc, 0x33, 0x10, Esc, 0x6E, 0x02})},
      {10, 16, bytes({Esc, 0x3B}) + text("0024")},
      // C.Itoh pitches, with the indent D = (8 x dpi - columns) div 2 on an 8-inch line:
      // 96 dpi, 10 dots: D = 379; 136 dpi, 14 dots: D = 537.
      {11, 23, bytes({Esc, 0x45, 0x0D, Esc, 0x46}) + text("0379\x1BS0016")},
      {11, 24, bytes({Esc, 0x51, 0x0D, Esc, 0x46}) + text("0537\x1BS0016")},
      // Raster resolutions; 0.1 inch is at most 30 dots, one to four bytes a row.
      {100, 4, text("\x1B*t75R\x1B*r1A\x1B*b1W")},
      {100, 8, text("\x1B*t100R\x1B*r1A\x1B*b2W")},
      {100, 15, text("\x1B*t150R\x1B*r1A\x1B*b2W")},
  };
  for (const auto& m : modes) {
    Bytes page = printDots(m.printer, m.resolution, MemoryExpanded, 0.1, 0.1, {});
    EXPECT_GE(occurrences(page, m.sequence), 1) << m.printer << "/" << m.resolution;
  }
}


// 4096 rows fill the cell table; the last 24-pin band (rows 4080-4103) runs
// past it and prints its missing rows blank.
TEST_F(Streams, LastTwentyFourPinBandPastTheCellTable) {
  Bytes out = printDots(9, 21, MemoryConventional, 8.0 / 360, 4096.0 / 180, {{0, 4095}, {0, 4080}});
  EXPECT_EQ(bandTotal(), 171);
  const Bytes header = bytes({Esc, 0x2A, 0x28, 64, 0});
  EXPECT_EQ(occurrences(out, header), 171);
  Bytes lastBand = header + bytes({0x80, 0x01, 0x00}) + Bytes(63 * 3, 0) + CrLf + FormFeed;
  ASSERT_GE(out.size(), lastBand.size());
  EXPECT_TRUE(Bytes(out.end() - static_cast<ptrdiff_t>(lastBand.size()), out.end()) == lastBand)
      << hex(Bytes(out.end() - 20, out.end()));
}


// A landscape page is centred by its turned size and goes out turned: 1.01 x 0.5
// logical inches are 150 columns (19 bytes) by 303 rows of paper. posX = 4.0,
// posY = 4.995: X = round(3.8 x 300) = 1140, Y = round(4.52 x 300) = 1356.
TEST_F(Streams, LandscapePageGoesOutTurned) {
  openPage(100, 20, OrientationLandscape, MemoryExpanded, 1.01, 0.5);
  ASSERT_EQ(printerGraphicsResult(), 0);
  putDot(0, 0, 1);        // top right corner of the paper's picture
  putDot(302, 149, 1);    // bottom left
  printPage(true);
  Bytes out = printed();
  const Bytes start = bytes({Esc, 0x26, 0x6C, 0x30, 0x4F}) + text("\x1B*p1140x1356Y\x1B*t300R") +
                      bytes({Esc, 0x2A, 0x72, 0x31, 0x41});
  const Bytes row = text("\x1B*b19W");
  Bytes first(19, 0), last(19, 0);
  first[18] = 0x04;   // column 149
  last[0] = 0x80;     // column 0
  Bytes want = start + row + first + repeat(row + Bytes(19, 0), 301) + row + last +
               bytes({Esc, 0x2A, 0x72, 0x42, Esc, 0x26, 0x6C, 0x30, 0x48});
  EXPECT_TRUE(out == want) << hex(Bytes(out.begin(), out.begin() + 40));
}

}  // namespace
