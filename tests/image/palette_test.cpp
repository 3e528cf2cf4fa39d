// Palettes: the fixed palettes, the DAC table and the palette calls on the adapter.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "image/palette.h"
#include "platform/video/adapter.h"

namespace {

// An entry is three bytes, so the copy runs from byte from * 3 up to (from + count) * 3:
// entries(p, 16, 1) gives bytes 48 to 50.
std::vector<uint8_t> entries(const uint8_t* p, int from, int count) {
  return std::vector<uint8_t>(p + from * 3, p + (from + count) * 3);
}

TEST(PaletteTest, FixedPalettesClearAllSixteenEntriesFirst) {
  struct Case { void (*set)(); std::vector<uint8_t> expect; };
  const Case cases[] = {
      {setMonoPalette, {0, 0, 0, 255, 255, 255}},
      {setCgaPalette, {0, 0, 0, 85, 255, 255, 255, 85, 255, 255, 255, 255}},
      {setStandardEgaPalette,
       {0, 0, 0,     0, 0, 170,    0, 170, 0,    0, 170, 170,  170, 0, 0,    170, 0, 170,
        170, 85, 0,  170, 170, 170, 85, 85, 85,  85, 85, 255,  85, 255, 85,  85, 255, 255,
        255, 85, 85, 255, 85, 255, 255, 255, 85, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    // No expected palette holds the byte 33h, so an entry the setter leaves alone shows up in the
    // comparison.
    std::memset(displayPalette, 0x33, sizeof displayPalette);
    c.set();
    std::vector<uint8_t> expect = c.expect;
    // Pads with black to 16 entries: the two mono colours are 6 bytes, so 42 zeros follow.
    expect.resize(48, 0);
    EXPECT_EQ(entries(displayPalette, 0, 16), expect);
  }
}

TEST(PaletteTest, ToDacTableShiftsTheEntriesUpToLast) {
  uint8_t source[256 * 3];
  for (int i = 0; i < 768; ++i) source[i] = static_cast<uint8_t>(i);
  // 3Fh marks untouched entries: source byte 720 is 208, which would become 52, not 63.
  std::memset(dacTable, 0x3F, sizeof dacTable);
  toDacTable(source, 239);
  EXPECT_EQ(dacTable[0], 0);
  // Source byte 301 wrapped to 45, and 45 >> 2 = 11 fits the DAC's six bits.
  EXPECT_EQ(dacTable[3 * 100 + 1], static_cast<uint8_t>((3 * 100 + 1) & 0xFF) >> 2);
  EXPECT_EQ(dacTable[239 * 3 + 2], ((239 * 3 + 2) & 0xFF) >> 2);
  EXPECT_EQ(dacTable[240 * 3], 0x3F) << "entries after last stay";
  toDacTable(source, 0);
  EXPECT_EQ(dacTable[3], (3 & 0xFF) >> 2);
}

TEST(PaletteTest, HardwareCallsReachTheAdapter) {
  videoReset(AdapterConfig{});
  uint8_t table[768];
  for (int i = 0; i < 768; ++i) table[i] = static_cast<uint8_t>(i % 64);
  setDacBlock(table, 256);
  EXPECT_EQ(std::memcmp(dacTableRaw(), table, 768), 0);
  uint8_t back[768] = {};
  getDacBlock(back);
  EXPECT_EQ(std::memcmp(back, table, 768), 0);

  // A block of 16 changes only entries 0-15.
  uint8_t sixteen[48];
  std::memset(sixteen, 7, sizeof sixteen);
  setDacBlock(sixteen, 16);
  EXPECT_EQ(entries(dacTableRaw(), 0, 16), std::vector<uint8_t>(48, 7));
  // Entry 16 must still hold 48, 49, 50 from the full block, so a write past the sixteenth entry
  // would show.
  EXPECT_EQ(entries(dacTableRaw(), 16, 1), entries(table, 16, 1));

  setEgaPalette(DefaultEgaRegisters);
  EXPECT_EQ(std::memcmp(paletteRegistersRaw(), DefaultEgaRegisters, 17), 0);
}

}  // namespace
