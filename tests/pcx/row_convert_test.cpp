// Row conversions: every family x pixel format against a per-pixel model of the
// conversion table, with exact-size buffers, plus hand-worked rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "image/palette.h"
#include "pcx/row_convert.h"

namespace {

// The video family and the shape of a picture's pixels. jobFor turns these four numbers into a
// buffer layout, and pixelFormatOf derives the format from bitsPerPixel and planes alone.
struct Geometry {
  uint8_t family;
  uint8_t bitsPerPixel;
  uint8_t planes;
  uint16_t width;
};

// Buffer layout of a family as the reader lays it out.
RowJob jobFor(const Geometry& g, uint16_t bytesPerLine, const std::vector<uint8_t>& line) {
  RowJob job;
  // The job only borrows the line's storage, so the vector has to outlive it. An empty line is
  // passed as a null pointer with lineBytes 0, which a converter must not read through.
  job.line = line.empty() ? nullptr : line.data();
  // This is the real length, which may be less than bytesPerLine * planes; the tests use the gap
  // to stand for lines that were cut short.
  job.lineBytes = static_cast<uint32_t>(line.size());
  job.bytesPerLine = bytesPerLine;
  job.planes = g.planes;
  job.width = g.width;
  const int bits = g.bitsPerPixel * g.planes;
  // A 16-colour buffer has one plane per bit of the pixel, up to four: 1 bit in 3 planes gives 3,
  // 2 bits in 1 plane gives 2, and 8 bits in 1 plane gives 4. Other families have a single plane.
  job.bufferPlanes = g.family == FamilySixteen ? static_cast<uint8_t>(bits < 4 ? bits : 4) : 1;
  // Rows are made of whole groups of eight pixels: width 101 gives 13 groups, so 13 bytes for two
  // colours, 26 for four colours and 52 for four planes.
  const uint32_t groups = (g.width + 7u) / 8u;
  switch (g.family) {
    case FamilyByte: job.rowBytes = g.width; break;
    case FamilyFour: job.rowBytes = groups * 2; break;
    default: job.rowBytes = groups * job.bufferPlanes; break;
  }
  // The division leaves no remainder, because rowBytes is either a multiple of bufferPlanes or
  // bufferPlanes is 1.
  job.planeRowBytes = static_cast<uint16_t>(job.rowBytes / job.bufferPlanes);
  return job;
}

// The model: one pixel at a time, straight from the table.
struct Model {
  const RowJob& job;
  // Bytes past the end of the line count as 0. Every other accessor reads through here, so short
  // and empty lines need no special case in the model.
  uint8_t byteAt(uint32_t i) const { return i < job.lineBytes ? job.line[i] : 0; }
  // Planes follow each other bytesPerLine apart, with the leftmost pixel in the top bit. With
  // bytesPerLine 14, pixel 10 of plane 2 is in byte 29, shifted right by 5. If bytesPerLine is too
  // small for the width, x / 8 runs on into the next plane's bytes, and the converters are held to
  // the same result.
  int bit(int k, uint32_t x) const {
    if (k >= job.planes) return 0;
    return (byteAt(static_cast<uint32_t>(k) * job.bytesPerLine + x / 8) >> (7 - x % 8)) & 1;
  }
  // Plane 0 gives the lowest bit. Planes the line lacks add 0, and planes after the fourth are
  // ignored, as with the 6-plane format.
  int colourNumber(uint32_t x) const { return bit(0, x) | bit(1, x) << 1 | bit(2, x) << 2 | bit(3, x) << 3; }
  // Four pixels to a byte, leftmost in the top two bits: pixel 5 is in byte 1, shifted right by 4.
  int twoBit(uint32_t x) const { return (byteAt(x / 4) >> (6 - 2 * (x % 4))) & 3; }
  int eightBit(uint32_t x) const { return byteAt(x); }
};

// Bits are only ever set, so the row has to start out as zeros.
void setBit(std::vector<uint8_t>& row, uint32_t byte, uint32_t x, int v) {
  if (v) row[byte + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

std::vector<uint8_t> expectedRow(const RowJob& job, uint8_t family, uint8_t format) {
  const Model m{job};
  std::vector<uint8_t> row(job.rowBytes, 0);
  const unsigned q = job.width % 8;
  // Ones for the pixels between the width and the end of its last byte: width 101 leaves q = 5 and
  // a mask of 07h. A width divisible by 8 gives mask 0, which makes the later ORs do nothing.
  const uint8_t endMask = q ? static_cast<uint8_t>(0xFF >> q) : 0;
  auto copy = [&] {
    for (uint32_t i = 0; i < job.rowBytes; ++i) row[i] = m.byteAt(i);
  };
  // This format is decided before the family, because its bytes are copied unchanged whatever the
  // mode. The fill then touches just the last byte of the whole row, so in a planar row only the
  // last plane gets it.
  if (format == FormatE) {
    copy();
    if (!row.empty()) row.back() |= endMask;
    return row;
  }
  const uint32_t prb = job.planeRowBytes;
  switch (family) {
    case FamilySixteen: {
      const int bp = job.bufferPlanes;
      int filled = 0;
      if (format == FormatA || format == FormatB) {
        for (int k = 0; k < bp; ++k)
          for (uint32_t i = 0; i < prb; ++i) row[k * prb + i] = m.byteAt(k * job.bytesPerLine + i);
        // The last plane gets no fill in these two formats, so a row with a single plane is not
        // filled at all.
        filled = bp - 1;
      } else if (format == FormatC) {
        // The picture's own pixels only: those past the width stay 0 until the fill.
        for (uint32_t x = 0; x < prb * 8 && x < job.width; ++x)
          for (int k = 0; k < 2 && k < bp; ++k) setBit(row, k * prb, x, (m.twoBit(x) >> k) & 1);
        // Only the two planes that can hold pixel bits are filled. Two bits in two planes make a
        // four-plane buffer, whose planes 2 and 3 stay 0 throughout.
        filled = bp < 2 ? bp : 2;
      } else {
        // Each byte goes through colourMap, and plane k takes bit k of the entry, so bits 4 to 7
        // of an entry have no effect. A pixel missing from a short line is byte 0 and so takes the
        // colour of entry 0, not black as such.
        for (uint32_t x = 0; x < prb * 8 && x < job.width; ++x)
          for (int k = 0; k < bp; ++k) setBit(row, k * prb, x, (colourMap[m.eightBit(x)] >> k) & 1);
        // A fourth plane is left without fill, but with three planes or fewer all of them are
        // filled, unlike the formats copied plane by plane.
        filled = bp < 3 ? bp : 3;
      }
      for (int k = 0; k < filled; ++k) row[k * prb + prb - 1] |= endMask;
      break;
    }
    case FamilyTwo:
      // The loop runs to the end of the row, not to the width. Pixels past the width are converted
      // too, but the fill below turns them into ones in any case.
      for (uint32_t x = 0; x < job.rowBytes * 8; ++x) {
        int v = 0;
        // Only an entry of exactly FFh makes a lit pixel; any other value, even FEh, gives 0.
        if (format == FormatA) v = colourMap[m.colourNumber(x)] == 0xFF;
        if (format == FormatB) v = m.bit(0, x);
        if (format == FormatC) v = m.twoBit(x) >> 1;
        if (format == FormatD) v = colourMap[m.eightBit(x)] == 0xFF;
        setBit(row, 0, x, v);
      }
      if (!row.empty()) row.back() |= endMask;
      break;
    case FamilyFour:
      for (uint32_t x = 0; x < job.rowBytes * 4; ++x) {
        const int shift = 6 - 2 * (x % 4);
        int v = 0;
        // A map entry holds four 2-bit colours, one for each pixel position within a byte. An
        // entry of 1Bh gives colours 0, 1, 2 and 3 at positions 0 to 3, so equal pixels side by
        // side can differ.
        if (format == FormatA) v = (colourMap[m.colourNumber(x)] >> shift) & 3;
        if (format == FormatB) v = m.bit(0, x) * 3;
        if (format == FormatC) v = m.twoBit(x);
        if (format == FormatD) v = (colourMap[m.eightBit(x)] >> shift) & 3;
        row[x / 4] |= static_cast<uint8_t>(v << shift);
      }
      if (q && job.rowBytes >= 2) {
        // A group of eight pixels takes two bytes here, so the fill is 16 bits wide: width 3 gives
        // FFFFh >> 6 = 03FFh, that is 03h and FFh. The size check above keeps the two indexes from
        // wrapping on an empty row.
        const unsigned fill = 0xFFFFu >> (2 * q);
        row[job.rowBytes - 2] |= static_cast<uint8_t>(fill >> 8);
        row[job.rowBytes - 1] |= static_cast<uint8_t>(fill);
      }
      break;
    case FamilyByte:
      // One byte per pixel and exactly width bytes, so there is nothing to fill, and colourMap is
      // not consulted in any format.
      for (uint32_t x = 0; x < job.rowBytes; ++x) {
        static const uint8_t TwoBit[4] = {0, 3, 5, 15};
        if (format == FormatA) row[x] = static_cast<uint8_t>(m.colourNumber(x));
        if (format == FormatB) row[x] = static_cast<uint8_t>(m.bit(0, x) * 15);
        if (format == FormatC) row[x] = TwoBit[m.twoBit(x)];
        if (format == FormatD) row[x] = static_cast<uint8_t>(m.eightBit(x));
      }
      break;
  }
  return row;
}

// A generator that wraps modulo 2^32 and gives its top byte. Equal seeds give equal bytes, so a
// failing case comes back the same on the next run.
std::vector<uint8_t> noise(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return v;
}

std::string describe(const Geometry& g, uint16_t bpl, size_t lineBytes) {
  return "family " + std::to_string(g.family) + " bpp " + std::to_string(g.bitsPerPixel) + " planes " +
         std::to_string(g.planes) + " width " + std::to_string(g.width) + " bpl " + std::to_string(bpl) +
         " line " + std::to_string(lineBytes);
}

class RowConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A map with every kind of entry: FFh, 0, levels, and stray values.
    const std::vector<uint8_t> m = noise(256, 77);
    // The test for 5 comes first, so entry 35 is FFh, not 0. Entry 0 is FFh as well, which makes
    // bytes missing from a short line show up as set pixels.
    for (int i = 0; i < 256; ++i) colourMap[i] = i % 5 == 0 ? 0xFF : i % 7 == 0 ? 0 : m[i];
  }
  void TearDown() override { std::memset(colourMap, 0, sizeof colourMap); }
};

// Every family and format, widths around the byte and group edges, lines of the
// full length, cut short, empty, and with BytesPerLine too small or too large.
TEST_F(RowConvertTest, MatchesThePerPixelModelEverywhere) {
  const uint8_t families[] = {FamilySixteen, FamilyTwo, FamilyFour, FamilyByte};
  const struct { uint8_t bpp, planes; } formats[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 6},
                                                     {2, 1}, {2, 2}, {8, 1}, {4, 1}, {8, 3}};
  const uint16_t widths[] = {1, 2, 7, 8, 9, 15, 16, 17, 31, 101, 320, 641};
  uint32_t seed = 1;
  for (uint8_t family : families)
    for (auto f : formats)
      for (uint16_t w : widths) {
        const Geometry g{family, f.bpp, f.planes, w};
        // Bytes per line rounded up to a whole 16-bit word: 101 pixels of 1 bit give 14, and 9
        // pixels of 8 bits give 10.
        const uint16_t natural = static_cast<uint16_t>(((w * f.bpp + 15) / 16) * 2);
        const uint16_t bpls[] = {natural, static_cast<uint16_t>(natural / 2), static_cast<uint16_t>(natural + 3)};
        for (uint16_t bpl : bpls) {
          const size_t full = static_cast<size_t>(bpl) * f.planes;
          const size_t lengths[] = {full, full / 2, full ? full - 1 : 0, 0};
          for (size_t len : lengths) {
            const std::vector<uint8_t> line = noise(len, ++seed);
            const RowJob job = jobFor(g, bpl, line);
            const uint8_t format = pixelFormatOf(f.bpp, f.planes);
            // The model's rows start as zeros, so a byte the converter fails to write shows up as
            // a leftover A5h.
            std::vector<uint8_t> row(job.rowBytes, 0xA5);
            chooseRowConvert(family, format)(job, row.data());
            ASSERT_EQ(row, expectedRow(job, family, format)) << describe(g, bpl, len);
          }
        }
      }
}

// The ways of converting 8-bit lines for 16 colours that this processor has.
struct ConvertPath {
  const char* name;
  bool shuffles, wide;
};
std::vector<ConvertPath> convertPaths() {
  // The order matters. The tests overwrite the two flags this function reads, and call it again in
  // inner loops. Since the widest path comes last, the flags are left as the processor supports
  // them and the next call returns the same list.
  std::vector<ConvertPath> paths{{"plain", false, false}};
  if (convertRowsWithShuffles) paths.push_back({"16-byte shuffles", true, false});
  if (convertRowsWithShuffles && convertRowsWithWideShuffles) paths.push_back({"32-byte shuffles", true, true});
  return paths;
}

// 8-bit lines in a 16-colour mode, on every path, against the model and against
// each other: widths around the 8-, 16- and 32-pixel steps, lines of the full
// length, cut short (also within a step) and not aligned, maps of every shape,
// and rows of fewer planes.
TEST_F(RowConvertTest, EightBitToSixteenColoursOnEveryPath) {
  const bool wasShuffles = convertRowsWithShuffles, wasWide = convertRowsWithWideShuffles;
  const std::vector<uint8_t> randomMap = noise(256, 4242);
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture anything and the random table is
    // handed in as an argument.
    uint8_t (*entry)(int v, const std::vector<uint8_t>& random);
  } maps[] = {
      {"random numbers", [](int v, const std::vector<uint8_t>& r) { return uint8_t(r[v] & 15); }},
      {"random bytes", [](int v, const std::vector<uint8_t>& r) { return r[v]; }},
      {"all 0", [](int, const std::vector<uint8_t>&) { return uint8_t(0); }},
      {"all 15", [](int, const std::vector<uint8_t>&) { return uint8_t(15); }},
      {"all FFh", [](int, const std::vector<uint8_t>&) { return uint8_t(0xFF); }},
      {"v", [](int v, const std::vector<uint8_t>&) { return uint8_t(v); }},
      {"v >> 4", [](int v, const std::vector<uint8_t>&) { return uint8_t(v >> 4); }},
      {"one plane each", [](int v, const std::vector<uint8_t>&) { return uint8_t(1 << (v % 4)); }},
      {"by the top bit", [](int v, const std::vector<uint8_t>&) { return uint8_t(v < 128 ? 0 : 15); }},
      {"15 at 0 mod 16", [](int v, const std::vector<uint8_t>&) { return uint8_t(v % 16 == 0 ? 15 : 0); }},
  };
  const uint16_t widths[] = {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 49, 63, 64, 65, 95, 96, 97, 4000};
  uint32_t seed = 900;
  for (const auto& map : maps) {
    for (int v = 0; v < 256; ++v) colourMap[v] = map.entry(v, randomMap);
    for (uint16_t w : widths)
      for (uint8_t bufferPlanes = 1; bufferPlanes <= 4; ++bufferPlanes) {
        // The width rounded up to an even number, so an odd width has one padding pixel: width 7
        // gives 8 bytes. That pixel must not reach the row.
        const uint16_t bpl = static_cast<uint16_t>((w + 1) & ~1);
        const size_t lengths[] = {bpl, w, w / 2u, w > 40 ? w - 37u : 0u, 0};
        for (size_t len : lengths)
          for (size_t offset : {size_t(0), size_t(3)}) {
            // The line at an odd address when offset is 3, and exactly len bytes
            // long either way, so that a read past it is caught.
            const std::vector<uint8_t> bytes = noise(len + offset, ++seed);
            const std::vector<uint8_t> line(bytes.begin() + static_cast<long>(offset), bytes.end());
            // jobFor gives 8-bit pixels four buffer planes. The next two lines set another number
            // and recompute rowBytes; planeRowBytes stays valid because it is the number of
            // groups, whatever the planes.
            RowJob job = jobFor({FamilySixteen, 8, 1, w}, bpl, line);
            job.bufferPlanes = bufferPlanes;
            job.rowBytes = job.planeRowBytes * bufferPlanes;
            const std::vector<uint8_t> expected = expectedRow(job, FamilySixteen, FormatD);
            for (const ConvertPath& path : convertPaths()) {
              convertRowsWithShuffles = path.shuffles;
              convertRowsWithWideShuffles = path.wide;
              std::vector<uint8_t> row(job.rowBytes, 0xA5);
              chooseRowConvert(FamilySixteen, FormatD)(job, row.data());
              ASSERT_EQ(row, expected) << path.name << ", map " << map.name << ", width " << w << ", planes "
                                       << int(bufferPlanes) << ", line " << len << ", offset " << offset;
            }
          }
      }
  }
  convertRowsWithShuffles = wasShuffles;
  convertRowsWithWideShuffles = wasWide;
}

// A map changed between two rows takes effect on the next row on every path.
TEST_F(RowConvertTest, EightBitRowsFollowAChangedMap) {
  const bool wasShuffles = convertRowsWithShuffles, wasWide = convertRowsWithWideShuffles;
  const std::vector<uint8_t> line = noise(640, 31);
  const RowJob job = jobFor({FamilySixteen, 8, 1, 640}, 640, line);
  for (const ConvertPath& path : convertPaths()) {
    convertRowsWithShuffles = path.shuffles;
    convertRowsWithWideShuffles = path.wide;
    for (uint8_t c : {uint8_t(0), uint8_t(9), uint8_t(6), uint8_t(15)}) {
      std::memset(colourMap, c, sizeof colourMap);
      // One entry gets the complement of the colour, for example 6 among 9s, and pixel 100 is sure
      // to use it. A path that kept anything derived from the previous map would give wrong pixels
      // here.
      colourMap[line[100]] = static_cast<uint8_t>(c ^ 15);
      std::vector<uint8_t> row(job.rowBytes);
      chooseRowConvert(FamilySixteen, FormatD)(job, row.data());
      ASSERT_EQ(row, expectedRow(job, FamilySixteen, FormatD)) << path.name << ", colour " << int(c);
    }
  }
  convertRowsWithShuffles = wasShuffles;
  convertRowsWithWideShuffles = wasWide;
}

TEST_F(RowConvertTest, PixelFormats) {
  // The number of planes matters only for 1-bit pixels, where one plane is a format of its own.
  // Depths other than 1, 2 and 8, even 0, fall into FormatE.
  const struct { uint8_t bpp, planes, format; } cases[] = {
      {1, 1, FormatB}, {1, 2, FormatA}, {1, 4, FormatA}, {1, 8, FormatA}, {2, 1, FormatC},
      {2, 4, FormatC}, {8, 1, FormatD}, {8, 3, FormatD}, {4, 1, FormatE}, {3, 1, FormatE}, {0, 1, FormatE}};
  for (auto c : cases) EXPECT_EQ(pixelFormatOf(c.bpp, c.planes), c.format) << int(c.bpp) << "x" << int(c.planes);
}

// Hand-worked rows of the table's own examples.
TEST_F(RowConvertTest, WorkedRows) {
  // Width 101, one bit in one plane, all zero: each 1-bit layout row ends in three ones.
  {
    const std::vector<uint8_t> line(14, 0);
    const RowJob job = jobFor({FamilyTwo, 1, 1, 101}, 14, line);
    std::vector<uint8_t> row(job.rowBytes);
    chooseRowConvert(FamilyTwo, FormatB)(job, row.data());
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[12], 0x07);
    EXPECT_EQ(row[11], 0x00);
  }
  // 8-bit pixels in a 16-colour mode: colour 14 sets planes 1, 2, 3; planes 0-2 get
  // the row-end fill, plane 3 does not.
  {
    colourMap[9] = 14;
    // SetUp leaves FFh in this entry. With 0, pixels 3 to 7, which the three-byte line lacks, have
    // no colour of their own to add.
    colourMap[0] = 0;
    const std::vector<uint8_t> line(3, 9);
    const RowJob job = jobFor({FamilySixteen, 8, 1, 3}, 3, line);
    std::vector<uint8_t> row(job.rowBytes);
    chooseRowConvert(FamilySixteen, FormatD)(job, row.data());
    // Three pixels of colour 14 (1110b) put E0h into planes 1 to 3, and the fill for width 3 is
    // 1Fh: plane 0 becomes 1Fh, planes 1 and 2 FFh, and plane 3 stays E0h.
    EXPECT_EQ(row, (std::vector<uint8_t>{0x1F, 0xFF, 0xFF, 0xE0})) << "(0 then fill) plane 0 .. plane 3";
  }
  // Four-colour mode, width 3, one-bit pixels 1 0 1: colours 3 0 3, then colour 3 to the group's end.
  {
    const std::vector<uint8_t> line(2, 0xA0);
    const RowJob job = jobFor({FamilyFour, 1, 1, 3}, 2, line);
    std::vector<uint8_t> row(job.rowBytes);
    chooseRowConvert(FamilyFour, FormatB)(job, row.data());
    EXPECT_EQ(row, (std::vector<uint8_t>{0xCF, 0xFF}));
  }
  // 256 colours: 2-bit pixels 0 1 2 3 become 0 3 5 15, no fill.
  {
    const std::vector<uint8_t> line(2, 0x1B);
    const RowJob job = jobFor({FamilyByte, 2, 1, 5}, 2, line);
    std::vector<uint8_t> row(job.rowBytes);
    chooseRowConvert(FamilyByte, FormatC)(job, row.data());
    // 1Bh is 00 01 10 11 in binary. The fifth pixel comes from the top two bits of the second byte
    // and is 0 again.
    EXPECT_EQ(row, (std::vector<uint8_t>{0, 3, 5, 15, 0}));
  }
}

// The chooser has to return something callable even for numbers it does not know. The line is all
// ones and the row starts as 5Ah, so zeros can come from neither.
TEST_F(RowConvertTest, UnknownFamilyOrFormatClearsTheRow) {
  const std::vector<uint8_t> line(8, 0xFF);
  const RowJob job = jobFor({FamilyTwo, 1, 1, 64}, 8, line);
  std::vector<uint8_t> row(job.rowBytes, 0x5A);
  chooseRowConvert(7, FormatB)(job, row.data());
  EXPECT_EQ(row, std::vector<uint8_t>(job.rowBytes, 0));
  row.assign(job.rowBytes, 0x5A);
  chooseRowConvert(FamilyTwo, 9)(job, row.data());
  EXPECT_EQ(row, std::vector<uint8_t>(job.rowBytes, 0));
}

}  // namespace
