// Reading printer streams back: pages drawn by the engine for every model and
// orientation, sent through a port to a file and decoded, equal the engine's
// page dot for dot; several pages in one file; telling the family from the
// stream; and the errors of cut-off streams and unknown commands.
#include <cstring>

#include "print/graphics_modes.h"
#include "print/prn_decode.h"
#include "print/prn_models.h"
#include "print_fixture.h"

namespace {

struct DecodedPage {
  uint32_t width = 0, height = 0, rowBytes = 0;
  uint16_t hDpi = 0, vDpi = 0;
  Bytes bits;
  bool dot(uint32_t x, uint32_t y) const {
    return x < width && y < height && (bits[y * rowBytes + x / 8] >> (7 - x % 8) & 1);
  }
};

bool collect(const PrnPage& page, void* context) {
  auto& pages = *static_cast<std::vector<DecodedPage>*>(context);
  DecodedPage d;
  d.width = page.width;
  d.height = page.height;
  d.rowBytes = page.rowBytes;
  d.hDpi = page.hDpi;
  d.vDpi = page.vDpi;
  d.bits.assign(page.bits, page.bits + size_t(page.height) * page.rowBytes);
  pages.push_back(d);
  return true;
}

// The engine's page as physical dots, read back the way the page printers read it.
struct EnginePage {
  uint32_t columns = 0, rows = 0;
  std::vector<bool> dots;
  bool dot(uint32_t x, uint32_t y) const { return dots[y * columns + x]; }
};

struct Decoding {
  PrnResult result;
  std::vector<DecodedPage> pages;
};

Decoding decode(const Bytes& stream, int model) {
  Decoding d;
  d.result = prnDecode(stream.data(), stream.size(), model, collect, &d.pages);
  return d;
}

// Equal dot for dot where the engine has dots; blank where the page printers
// padded the page to whole cells or bands.
::testing::AssertionResult samePage(const EnginePage& want, const DecodedPage& got) {
  if (got.width < want.columns || got.height < want.rows)
    return ::testing::AssertionFailure() << "decoded " << got.width << " x " << got.height << ", engine "
                                         << want.columns << " x " << want.rows;
  for (uint32_t y = 0; y < got.height; ++y)
    for (uint32_t x = 0; x < got.width; ++x) {
      const bool expected = x < want.columns && y < want.rows && want.dot(x, y);
      if (got.dot(x, y) != expected)
        return ::testing::AssertionFailure() << "dot (" << x << ", " << y << ") is " << got.dot(x, y);
    }
  return ::testing::AssertionSuccess();
}

class PrnDecode : public PrintMachine {
 protected:
  // Draws a pattern on an open page: the four edges, a diagonal and marks that
  // differ from page to page (variant), so a turned, mirrored or shifted page
  // or another page's dots show.
  static bool patternDot(int variant, int x, int y, int lastX, int lastY) {
    const bool edge = x == 0 || y == 0 || x == lastX || y == lastY;
    return edge || (x * 7 + y * 3 + variant * 5) % 11 == 0 || x == y + variant;
  }
  static void drawPattern(int variant) {
    const int lastX = pageMaxX(), lastY = pageMaxY();
    for (int y = 0; y <= lastY; ++y)
      for (int x = 0; x <= lastX; ++x)
        if (patternDot(variant, x, y, lastX, lastY)) putDot(int16_t(x), int16_t(y), 1);
  }
  // The physical page as the engine holds it.
  static EnginePage engineDots(uint32_t columns, uint32_t rows) {
    EnginePage page;
    page.columns = columns;
    page.rows = rows;
    page.dots.resize(size_t(columns) * rows);
    for (uint32_t y = 0; y < rows; ++y)
      for (uint32_t x = 0; x < columns; ++x)
        page.dots[y * columns + x] = readPageByte(uint16_t(x), uint16_t(y)) >> (7 - x % 8) & 1;
    return page;
  }
  // Prints one page of the model with the pattern; returns the engine's page.
  EnginePage printModel(int model, uint16_t orientation, uint16_t memory, double width, double height,
                        int variant, bool eject) {
    const PrinterModel& m = PrinterModels[model];
    openPage(m.printerCode, m.resolutionCode, orientation, memory, width, height);
    EXPECT_EQ(printerGraphicsResult(), 0) << prnModelName(model);
    drawPattern(variant);
    // Physical size: the engine's columns and rows of the page as opened.
    const bool landscape = orientation == OrientationLandscape;
    const uint32_t columns = landscape ? pageMaxY() + 1u : pageMaxX() + 1u;
    const uint32_t rows = landscape ? pageMaxX() + 1u : pageMaxY() + 1u;
    EnginePage page = engineDots(columns, rows);
    // The pattern lies on the paper as the orientation turns it: in landscape
    // the logical x axis runs down the paper, the logical y axis from the right edge.
    for (uint32_t py = 0; py < rows; ++py)
      for (uint32_t px = 0; px < columns; ++px) {
        const int x = landscape ? int(py) : int(px), y = landscape ? int(columns - 1 - px) : int(py);
        EXPECT_EQ(page.dot(px, py), patternDot(variant, x, y, pageMaxX(), pageMaxY()))
            << prnModelName(model) << " (" << px << ", " << py << ")";
      }
    printPage(eject);
    EXPECT_EQ(printerGraphicsResult(), 0) << prnModelName(model);
    closePage();
    return page;
  }
  Bytes takePrinted() {
    Bytes out = printed();
    std::filesystem::resize_file(lpt1, 0);   // the port keeps appending to it
    return out;
  }
};

struct Layout {
  const char* what;
  uint16_t orientation, memory;
};
constexpr Layout Layouts[] = {
    {"portrait in cells", OrientationPortrait, MemoryConventional},
    {"landscape in cells", OrientationLandscape, MemoryConventional},
    {"portrait in expanded memory", OrientationPortrait, MemoryExpanded},
    {"landscape in expanded memory", OrientationLandscape, MemoryExpanded},
};

TEST_F(PrnDecode, EveryModelAndOrientationRoundTrips) {
  for (int model = 0; model < PrinterModelCount; ++model) {
    for (const Layout& layout : Layouts) {
      // Sizes that are no whole number of cells or bands.
      EnginePage want = printModel(model, layout.orientation, layout.memory, 0.7, 0.45, 0, true);
      const Bytes stream = takePrinted();
      for (int given : {model, -1}) {
        Decoding d = decode(stream, given);
        const std::string what = std::string(prnModelName(model)).append(", ").append(layout.what)
                                     .append(given < 0 ? ", family found" : ", model given");
        EXPECT_EQ(d.result.status, PrnStatus::Ok) << what;
        EXPECT_EQ(d.result.family, prnFamilyOfModel(model)) << what;
        ASSERT_EQ(d.pages.size(), 1u) << what;
        EXPECT_TRUE(samePage(want, d.pages[0])) << what;
        uint16_t h = 0, v = 0;
        ASSERT_EQ(printerDpi(PrinterModels[model].printerCode, PrinterModels[model].resolutionCode, h, v), 0);
        EXPECT_EQ(d.pages[0].hDpi, h) << what;
        EXPECT_EQ(d.pages[0].vDpi, v) << what;
      }
    }
  }
}

// The models a stream fits: those of its family and resolution that send the
// commands it holds. Nine-pin printers tell themselves apart by their top
// feed (ESC A or ESC J) and left edge (ESC l or a tab stop).
TEST_F(PrnDecode, TheModelsAStreamFits) {
  const struct { int model; std::vector<int> fitting; } cases[] = {
      {0, {0, 1}}, {1, {0, 1}}, {3, {3}}, {2, {2}}, {4, {4, 5, 7, 10}}, {7, {4, 5, 7, 10}},
      {6, {6}}, {8, {8}}, {9, {9}}, {11, {11}}, {12, {12}}, {13, {13, 14}},
  };
  for (const auto& c : cases) {
    printModel(c.model, OrientationPortrait, MemoryConventional, 0.7, 0.45, 0, true);
    Decoding d = decode(takePrinted(), -1);
    ASSERT_EQ(d.pages.size(), 1u) << prnModelName(c.model);
    std::vector<int> fitting;
    for (int m = 0; m < PrinterModelCount; ++m)
      if (prnModelFits(d.result, m, d.pages[0].hDpi, d.pages[0].vDpi)) fitting.push_back(m);
    EXPECT_EQ(fitting, c.fitting) << prnModelName(c.model);
  }
}

// Every resolution the engine prints, beyond those of the fifteen models, read
// back with a model of the same printer code: the graphics header alone tells
// the decoder the resolution.
TEST_F(PrnDecode, EveryResolutionOfEveryPrinterRoundTrips) {
  const struct { uint16_t printer; int model; } printers[] = {
      {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 11}, {11, 12}, {100, 13}};
  int combinations = 0;
  for (const auto& p : printers) {
    for (uint16_t resolution = 0; resolution <= 25; ++resolution) {
      uint16_t h = 0, v = 0;
      if (printerDpi(p.printer, resolution, h, v) != 0) continue;
      ++combinations;
      openPage(p.printer, resolution, OrientationPortrait, MemoryExpanded, 0.4, 0.3);
      ASSERT_EQ(printerGraphicsResult(), 0);
      drawPattern(1);
      const EnginePage want = engineDots(pageMaxX() + 1u, pageMaxY() + 1u);
      printPage(true);
      closePage();
      Decoding d = decode(takePrinted(), p.model);
      const std::string what = "printer " + std::to_string(p.printer) + ", resolution " + std::to_string(resolution);
      EXPECT_EQ(d.result.status, PrnStatus::Ok) << what;
      ASSERT_EQ(d.pages.size(), 1u) << what;
      EXPECT_TRUE(samePage(want, d.pages[0])) << what;
      EXPECT_EQ(d.pages[0].hDpi, h) << what;
      EXPECT_EQ(d.pages[0].vDpi, v) << what;
    }
  }
  // Nine-pin: 5 each for printers 0, 3, 4, 5, 4 for 2 and 7, 2 for 1; ESC *: 11 and 10;
  // then 3, 2, 4 and 4.
  EXPECT_EQ(combinations, 30 + 21 + 3 + 2 + 4 + 4);
}

// Three pages in one file, each with its own marks, printed with and without
// eject: the file holds the three pages in order.
TEST_F(PrnDecode, SeveralPagesInOneFile) {
  for (int model : {0, 6, 8, 9, 11, 12, 13}) {
    for (bool eject : {true, false}) {
      std::vector<EnginePage> want;
      for (int variant = 0; variant < 3; ++variant)
        want.push_back(printModel(model, variant == 1 ? OrientationLandscape : OrientationPortrait,
                                  MemoryConventional, 0.5, 0.3 + 0.1 * variant, variant, eject));
      const Bytes stream = takePrinted();
      Decoding d = decode(stream, -1);
      const std::string what = std::string(prnModelName(model)) + (eject ? ", eject" : ", no eject");
      EXPECT_EQ(d.result.status, PrnStatus::Ok) << what;
      ASSERT_EQ(d.pages.size(), 3u) << what;
      EXPECT_EQ(d.result.pages, 3) << what;
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(samePage(want[i], d.pages[i])) << what << ", page " << i + 1;
    }
  }
}

// Where the second band (or raster row) of a page begins in its stream.
size_t secondGraphics(const Bytes& stream, const Bytes& header) {
  auto first = std::search(stream.begin(), stream.end(), header.begin(), header.end());
  auto second = std::search(first + 1, stream.end(), header.begin(), header.end());
  return static_cast<size_t>(second - stream.begin());
}

struct CutCase {
  const char* what;
  int model;
  Bytes header;         // how a band or row of the 0.5 x 0.3-inch page begins
  uint32_t bandRows;    // rows before the second band
};

const CutCase CutCases[] = {
    {"nine-pin", 0, bytes({0x1B, 0x4C, 64, 0}), 8},
    {"ESC * 24-pin", 9, bytes({0x1B, 0x2A, 0x28, 192, 0}), 24},
    {"six-bit", 11, bytes({0x1B, 0x1D}) + text("0192"), 24},
    {"reversed 8-pin", 12, bytes({0x1B, 0x53}) + text("0128"), 8},
    {"raster", 13, text("\x1B*b24W"), 1},
};

// A stream cut inside its second band: the error names the band's offset and
// its first bytes, and the page so far is given, with the columns that arrived.
TEST_F(PrnDecode, ACutStreamGivesThePageSoFar) {
  for (const CutCase& c : CutCases) {
    EnginePage want = printModel(c.model, OrientationPortrait, MemoryConventional, 0.5, 0.3, 0, true);
    const Bytes stream = takePrinted();
    const size_t band = secondGraphics(stream, c.header);
    ASSERT_LT(band, stream.size()) << c.what;
    const size_t cut = band + c.header.size() + 3 * (c.model == 11 ? 4 : c.model == 9 ? 3 : 1);
    const Bytes shortened(stream.begin(), stream.begin() + static_cast<ptrdiff_t>(cut));
    Decoding d = decode(shortened, -1);
    EXPECT_EQ(d.result.status, PrnStatus::Truncated) << c.what;
    EXPECT_EQ(d.result.offset, band) << c.what;
    ASSERT_GE(d.result.commandLength, 2) << c.what;
    EXPECT_EQ(Bytes(d.result.command, d.result.command + 2), Bytes(c.header.begin(), c.header.begin() + 2)) << c.what;
    ASSERT_EQ(d.pages.size(), 1u) << c.what;
    // The first band whole; of the second, the first three columns (raster: the first 3 bytes).
    const DecodedPage& got = d.pages[0];
    for (uint32_t y = 0; y < want.rows && y < got.height; ++y)
      for (uint32_t x = 0; x < want.columns; ++x) {
        const bool arrived = y < c.bandRows || (y < 2 * c.bandRows && x < (c.model == 13 ? 24u : 3u));
        ASSERT_EQ(got.dot(x, y), arrived && want.dot(x, y)) << c.what << " (" << x << ", " << y << ")";
      }
    char text[256];
    prnDescribe(d.result, text, sizeof text);
    EXPECT_NE(std::strstr(text, ("at offset " + std::to_string(band)).c_str()), nullptr) << text;
  }
}

// A command the family does not have, between the first and second band:
// stopped there with its offset and bytes, after giving the first band's page.
TEST_F(PrnDecode, AnUnknownCommandStopsWithItsOffset) {
  for (const CutCase& c : CutCases) {
    EnginePage want = printModel(c.model, OrientationPortrait, MemoryConventional, 0.5, 0.3, 0, true);
    Bytes stream = takePrinted();
    const size_t band = secondGraphics(stream, c.header);
    const Bytes unknown = bytes({0x1B, 0x7A, 0x05});
    stream.insert(stream.begin() + static_cast<ptrdiff_t>(band), unknown.begin(), unknown.end());
    for (int given : {c.model, -1}) {
      Decoding d = decode(stream, given);
      EXPECT_EQ(d.result.status, PrnStatus::UnknownCommand) << c.what;
      EXPECT_EQ(d.result.offset, band) << c.what;
      ASSERT_GE(d.result.commandLength, 3) << c.what;
      EXPECT_EQ(Bytes(d.result.command, d.result.command + 3), unknown) << c.what;
      ASSERT_EQ(d.pages.size(), 1u) << c.what;
      for (uint32_t y = 0; y < want.rows; ++y)
        for (uint32_t x = 0; x < want.columns; ++x)
          ASSERT_EQ(d.pages[0].dot(x, y), y < c.bandRows && want.dot(x, y)) << c.what << " (" << x << ", " << y << ")";
    }
  }
}

struct StreamCase {
  const char* what;
  Bytes stream;
  int model;
  PrnStatus status;
  size_t offset;
  int pages;
};

// Hand-made streams for what the engine does not send: another family's
// command, a resolution the model lacks, streams that several families read,
// raster rows without a set resolution, pages too large, and text.
TEST_F(PrnDecode, HandMadeStreams) {
  const Bytes eightPin = bytes({0x1B, 0x33, 0x18, 0x1B, 0x55, 0x31, 0x0D, 0x1B, 0x5A, 2, 0, 0x80, 0x01, 0x0D, 0x0A, 0x0C});
  const StreamCase cases[] = {
      {"ESC Z read as 240 x 72 or 240 x 60", eightPin, -1, PrnStatus::Ambiguous, 0, 0},
      {"ESC Z with the model named", eightPin, 6, PrnStatus::Ok, 0, 1},
      {"ESC Z on a printer without it", eightPin, 1, PrnStatus::UnknownCommand, 7, 0},
      {"a nine-pin stream for a page printer", eightPin, 13, PrnStatus::UnknownCommand, 0, 0},
      {"text", text("hello\n"), -1, PrnStatus::UnknownCommand, 0, 0},
      {"an empty stream", Bytes(), -1, PrnStatus::Ok, 0, 0},
      {"an opening without graphics", bytes({0x1B, 0x33, 0x18, 0x0C}), -1, PrnStatus::Ok, 0, 0},
      {"ESC at the end", bytes({0x1B}), 0, PrnStatus::Truncated, 0, 0},
      {"a raster row at the default resolution", text("\x1B*b1W\x80"), -1, PrnStatus::Ok, 0, 1},
      {"a raster resolution no printer has", text("\x1B*t200R"), 13, PrnStatus::UnknownCommand, 0, 0},
      {"a raster row too wide", text("\x1B*t300R\x1B*b9000W"), 13, PrnStatus::PageTooLarge, 7, 0},
      // 2^29 bytes are 2^32 dots: a count that must not wrap round to an empty row.
      {"a raster row of 2^29 bytes", text("\x1B*t300R\x1B*b536870912W\x80\x80"), 13, PrnStatus::PageTooLarge, 7, 0},
      {"empty raster rows only", text("\x1B*t300R\x1B*bW\x1B*b0W\x0C"), 13, PrnStatus::Ok, 0, 0},
      {"a band without columns", bytes({0x1B, 0x4C, 0, 0, 0x0D, 0x0A, 0x0C}), 0, PrnStatus::Ok, 0, 0},
      {"too many blank raster rows", text("\x1B*t300R\x1B*b70000Y\x1B*b1W\x80"), 13, PrnStatus::PageTooLarge, 16, 0},
      {"combined commands", text("\x1B*t300R\x1B*p10x20Y\x1B*r1A\x1B*b1w\x80" "1W\x40\x1B*rB\x0C"), 13,
       PrnStatus::Ok, 0, 1},
      {"a six-bit count that is no number", bytes({0x1B, 0x1D}) + text("00x1"), 11, PrnStatus::UnknownCommand, 0, 0},
  };
  for (const StreamCase& c : cases) {
    Decoding d = decode(c.stream, c.model);
    EXPECT_EQ(d.result.status, c.status) << c.what;
    if (c.status != PrnStatus::Ok && c.status != PrnStatus::Ambiguous) {
      EXPECT_EQ(d.result.offset, c.offset) << c.what;
    }
    EXPECT_EQ(static_cast<int>(d.pages.size()), c.pages) << c.what;
  }
  Decoding ambiguous = decode(eightPin, -1);
  EXPECT_EQ(ambiguous.result.candidateCount, 2);
  char text[256];
  prnDescribe(ambiguous.result, text, sizeof text);
  EXPECT_NE(std::strstr(text, "--printer"), nullptr) << text;
}

// The reference reader of page-printer streams (netpbm) sees the same dots.
// It starts raster graphics only on the short ESC * r A, so it is handed the
// stream with that command written so.
TEST_F(PrnDecode, ThePclPageReadsAlikeInNetpbm) {
  EnginePage want = printModel(13, OrientationPortrait, MemoryConventional, 0.7, 0.45, 2, true);
  Bytes stream = takePrinted();
  const Bytes start = text("\x1B*r1A");
  auto at = std::search(stream.begin(), stream.end(), start.begin(), start.end());
  ASSERT_NE(at, stream.end());
  at = stream.erase(at + 3);   // ESC * r A
  const std::filesystem::path pcl = base / "page.pcl", pbm = base / "page.pbm";
  {
    std::ofstream out(pcl, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  }
  const std::string command = "thinkjettopbm " + pcl.string() + " > " + pbm.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << "netpbm's thinkjettopbm is needed (tools/deps.sh)";
  const std::string image = readHostFile(pbm);
  // P4, width, height, one white space, then rows of whole bytes.
  unsigned width = 0, height = 0;
  int headerLength = 0;
  ASSERT_EQ(std::sscanf(image.c_str(), "P4 %u %u%n", &width, &height, &headerLength), 2);
  DecodedPage got;
  got.width = width;
  got.height = height;
  got.rowBytes = (width + 7) / 8;
  got.bits.assign(image.begin() + headerLength + 1, image.end());
  ASSERT_EQ(got.bits.size(), size_t(got.rowBytes) * height);
  EXPECT_TRUE(samePage(want, got));
}

}  // namespace
