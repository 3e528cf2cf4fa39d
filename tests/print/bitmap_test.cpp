// putBitmap: the five write modes, byte-crossing placement, clipping and the
// turned bitmap of a landscape page.
#include "print_fixture.h"

namespace {

class Bitmap : public PrintMachine {};

// What a write mode makes of a dot under a bitmap bit.
void applyMode(std::vector<bool>::reference dot, bool bit, uint16_t mode) {
  switch (mode) {
    case WriteCopy: dot = bit; break;
    case WriteXor: dot = dot != bit; break;
    case WriteOr: dot = dot || bit; break;
    case WriteAnd: dot = dot && bit; break;
    default: dot = !bit; break;
  }
}

// Dots 5..9 of row 0 as a string of 0 and 1.
std::string dots5to9() {
  std::string s;
  for (uint16_t x = 5; x <= 9; ++x) s += (readPageByte(x, 0) >> (7 - x % 8)) & 1 ? '1' : '0';
  return s;
}

TEST_F(Bitmap, WriteModesOfAThreeDotRowAtX6) {
  struct Case { uint16_t mode; uint8_t row; const char* after; };
  // Before each: dots 5, 6 and 9 set, 7 and 8 clear ("11001"); the bitmap covers 6, 7, 8.
  const Case cases[] = {
      {WriteCopy, 0x40, "10101"},          {WriteXor, 0x40, "11101"},
      {WriteXor, 0xE0, "10111"},           {WriteOr, 0x40, "11101"},
      {WriteAnd, 0x40, "10001"},           {WriteAnd, 0xE0, "11001"},
      {WriteInvertedCopy, 0x40, "11011"},  // prints 6 and 8, clears 7
      {WriteInvertedCopy, 0x00, "11111"},  {5, 0x40, "11001"},
      {WriteCopy, 0x5F, "10101"},          // bits after the third pixel are not drawn
      {WriteInvertedCopy, 0x5F, "11011"},
  };
  for (uint16_t memory : {MemoryConventional, MemoryExpanded}) {
    open(100, 20, OrientationPortrait, memory, 1.0, 1.0);
    for (const Case& c : cases) {
      clearPage();
      for (int16_t x : {0, 3, 5, 6, 9, 12, 15}) putDot(x, 0, 1);
      const uint8_t bitmap[] = {2, 0, 0, 0, c.row};
      putBitmap(6, 0, bitmap, c.mode);
      EXPECT_EQ(dots5to9(), c.after) << "mode " << c.mode << " row " << int(c.row) << " memory " << memory;
      // Dots outside the bitmap keep their state.
      EXPECT_EQ(readPageByte(0, 0) & 0xF8, 0x90) << "mode " << c.mode;
      EXPECT_EQ(readPageByte(8, 0) & 0x7F, 0x49) << "mode " << c.mode;
      EXPECT_EQ(readPageByte(0, 1), 0);
    }
  }
}

TEST_F(Bitmap, WideRowsCarryBitsIntoTheNextByte) {
  open(100, 20, OrientationPortrait, MemoryConventional, 1.0, 1.0);
  // 12 x 2 dots at x = 61: across the cell boundary at 64 and three page bytes.
  const uint8_t bitmap[] = {11, 0, 1, 0, 0xFF, 0xF0, 0x81, 0x10};
  putBitmap(61, 10, bitmap, WriteCopy);
  EXPECT_EQ(readPageByte(56, 10), 0x07);
  EXPECT_EQ(readPageByte(64, 10), 0xFF);
  EXPECT_EQ(readPageByte(72, 10), 0x80);
  EXPECT_EQ(readPageByte(56, 11), 0x04);
  EXPECT_EQ(readPageByte(64, 11), 0x08);
  EXPECT_EQ(readPageByte(72, 11), 0x80);
}

// Many bitmaps at every bit offset, of every width up to five bytes, in every
// mode, against the modes' rule applied dot by dot; the bits after a row's last
// pixel are random too and must change nothing.
TEST_F(Bitmap, RandomBitmapsFollowTheModeRuleDotByDot) {
  // A landscape page turns each bitmap with the page, as its dots drawn one by one would be.
  for (uint16_t orientation : {OrientationPortrait, OrientationLandscape})
  for (uint16_t memory : {MemoryConventional, MemoryExpanded}) {
    open(100, 20, orientation, memory, 0.6, 0.05);   // 180 x 15 logical dots, three cells across
    const int columns = pageMaxX() + 1, rows = pageMaxY() + 1;
    std::vector<std::vector<bool>> want(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns)));
    uint32_t seed = 99;
    auto next = [&seed](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x) {
        bool on = next(2) != 0;
        want[static_cast<size_t>(y)][static_cast<size_t>(x)] = on;
        putDot(int16_t(x), int16_t(y), on);
      }
    for (int round = 0; round < 400; ++round) {
      const uint32_t width = 1 + next(40), height = 1 + next(3), planes = 1 + next(3);
      const uint16_t mode = static_cast<uint16_t>(next(5));
      const int16_t x = static_cast<int16_t>(next(static_cast<uint32_t>(columns) - width + 1));
      const int16_t y = static_cast<int16_t>(next(static_cast<uint32_t>(rows)));
      const uint32_t rowBytes = (width + 7) / 8;
      Bytes bitmap = bytes({static_cast<uint8_t>(width - 1), 0, static_cast<uint8_t>(height - 1), 0});
      for (uint32_t i = 0; i < planes * rowBytes * height; ++i) bitmap.push_back(static_cast<uint8_t>(next(256)));
      setSourcePlanes(static_cast<uint16_t>((1u << planes) - 1));
      putBitmap(x, y, bitmap.data(), mode);
      for (uint32_t r = 0; r < height && y + static_cast<int>(r) < rows; ++r)
        for (uint32_t c = 0; c < width; ++c) {
          const uint8_t srcByte = bitmap[4 + r * planes * rowBytes + c / 8];
          const bool bit = (srcByte >> (7 - c % 8)) & 1;
          applyMode(want[y + r][x + c], bit, mode);
        }
    }
    EXPECT_EQ(printerGraphicsResult(), 0);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x) {
        const bool turned = orientation == OrientationLandscape;
        const uint16_t px = static_cast<uint16_t>(turned ? rows - 1 - y : x);
        const uint16_t py = static_cast<uint16_t>(turned ? x : y);
        ASSERT_EQ((readPageByte(px, py) >> (7 - px % 8)) & 1, want[static_cast<size_t>(y)][static_cast<size_t>(x)] ? 1 : 0)
            << "dot " << x << "," << y << " memory " << memory << " orientation " << orientation;
      }
  }
}

TEST_F(Bitmap, Clipping) {
  open(3, 11, OrientationPortrait, MemoryConventional, 1.0, 1.0);   // 120 x 72
  const uint8_t bitmap[] = {7, 0, 2, 0, 0xFF, 0xFF, 0xFF};
  putBitmap(113, 0, bitmap, WriteCopy);    // would end at 120: not drawn at all
  EXPECT_EQ(readPageByte(112, 0), 0);
  putBitmap(112, 70, bitmap, WriteCopy);   // the row below the page is dropped
  EXPECT_EQ(readPageByte(112, 70), 0xFF);
  EXPECT_EQ(readPageByte(112, 71), 0xFF);
  putBitmap(-1, 0, bitmap, WriteCopy);
  putBitmap(0, 72, bitmap, WriteCopy);
  EXPECT_EQ(readPageByte(0, 0), 0);
  // 65536 dots wide: its right end wraps round in 16 bits, but it is far off the page.
  Bytes huge(4 + 8192, 0xFF);
  huge[2] = huge[3] = 0;
  putBitmap(100, 0, huge.data(), WriteCopy);
  EXPECT_EQ(readPageByte(96, 0), 0);
  EXPECT_EQ(readPageByte(104, 0), 0);
  EXPECT_EQ(printerGraphicsResult(), 0);
  closePage();
  putBitmap(0, 0, bitmap, WriteCopy);
  EXPECT_EQ(printerGraphicsResult(), PgNotInitialized);
}

TEST_F(Bitmap, LandscapeBitmapLandsWherePutDotWould) {
  const uint8_t bitmap[] = {2, 0, 1, 0, 0xA0, 0x60};   // rows 101 and 011
  open(100, 20, OrientationLandscape, MemoryConventional, 1.0, 0.5);
  putBitmap(4, 7, bitmap, WriteOr);
  Bytes viaBitmap;
  for (uint16_t py = 0; py < 16; ++py)
    for (uint16_t px = 136; px < 152; px += 8) viaBitmap.push_back(readPageByte(px, py));
  clearPage();
  for (auto [x, y] : {std::pair{4, 7}, {6, 7}, {5, 8}, {6, 8}}) putDot(int16_t(x), int16_t(y), 1);
  Bytes viaDots;
  for (uint16_t py = 0; py < 16; ++py)
    for (uint16_t px = 136; px < 152; px += 8) viaDots.push_back(readPageByte(px, py));
  EXPECT_EQ(viaBitmap, viaDots);
  EXPECT_NE(viaDots, Bytes(viaDots.size(), 0));
}

}  // namespace

namespace {

// Cell-sized bitmaps (the print job's dither cells) placed across the edges
// where the page image's storage breaks: 64-dot cells in conventional memory,
// 16 KB pages in expanded memory. Each must land as its dots one by one would.
TEST_F(Bitmap, NarrowBitmapsAcrossCellAndPageEdges) {
  for (uint16_t memory : {MemoryConventional, MemoryExpanded}) {
    open(100, 20, OrientationPortrait, memory, 2.0, 1.0);   // 600 x 300 dots, 75 bytes a row
    const int columns = pageMaxX() + 1, rows = pageMaxY() + 1;
    std::vector<std::vector<bool>> want(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns)));
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    // Edges: cell columns and rows every 64 dots; row 218 holds the end of the first 16 KB page.
    const int xs[] = {0, 57, 60, 63, 64, 121, 127, 128, 250, 255, 590};
    const int ys[] = {0, 57, 60, 63, 64, 120, 211, 214, 217, 218, 219, 292};
    for (int round = 0; round < 3000; ++round) {
      const uint32_t width = 1 + next(8), height = 1 + next(8);
      const uint16_t mode = static_cast<uint16_t>(next(5));
      const int x = std::min<int>(xs[next(11)] + int(next(3)), columns - int(width));
      const int y = ys[next(12)] + int(next(3));
      Bytes bitmap = bytes({uint8_t(width - 1), 0, uint8_t(height - 1), 0});
      for (uint32_t i = 0; i < height; ++i) bitmap.push_back(uint8_t(next(256)));
      putBitmap(int16_t(x), int16_t(y), bitmap.data(), mode);
      for (uint32_t r = 0; r < height && y + int(r) < rows; ++r)
        for (uint32_t c = 0; c < width; ++c) {
          const bool bit = (bitmap[4 + r] >> (7 - c)) & 1;
          applyMode(want[y + r][x + c], bit, mode);
        }
    }
    EXPECT_EQ(printerGraphicsResult(), 0);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x)
        ASSERT_EQ((readPageByte(uint16_t(x), uint16_t(y)) >> (7 - x % 8)) & 1, want[size_t(y)][size_t(x)] ? 1 : 0)
            << "dot " << x << "," << y << " memory " << memory;
  }
}

}  // namespace

namespace {

// On a fresh page, a cell bitmap across a storage edge: every row of it lands,
// also the rows past the edge, whose storage does not exist yet.
TEST_F(Bitmap, CellBitmapOnAFreshPageAcrossAnEdge) {
  struct Case { uint16_t memory; int16_t x, y; };
  const Case cases[] = {
      {MemoryConventional, 0, 60},  {MemoryConventional, 60, 0}, {MemoryConventional, 61, 61},
      {MemoryExpanded, 272, 216},     {MemoryExpanded, 593, 214},  {MemoryExpanded, 3, 0},
  };
  const uint8_t cell[] = {6, 0, 7, 0, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE};
  for (const Case& c : cases) {
    open(100, 20, OrientationPortrait, c.memory, 2.0, 1.0);   // 600 x 300 dots, 75 bytes a row
    putBitmap(c.x, c.y, cell, WriteCopy);
    for (int y = c.y - 1; y <= c.y + 8; ++y)
      for (int x = c.x - 1; x <= c.x + 7; ++x) {
        if (x < 0 || y < 0 || x >= 600 || y >= 300) continue;
        const bool inside = x >= c.x && x < c.x + 7 && y >= c.y && y < c.y + 8;
        ASSERT_EQ((readPageByte(uint16_t(x), uint16_t(y)) >> (7 - x % 8)) & 1, inside ? 1 : 0)
            << "dot " << x << "," << y << " of the cell at " << c.x << "," << c.y << " memory " << c.memory;
      }
  }
}

}  // namespace
