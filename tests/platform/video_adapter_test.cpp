// Tests of the emulated display adapter: modes per adapter kind, mode defaults,
// the planar write and read paths, DAC ports and the BIOS information services.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "platform/video/adapter.h"

namespace {

// The defaults of -1 and 9 serve the tests that don't look at the information services. With a
// display combination of -1 the BIOS call that reads it gives no answer.
void resetAs(AdapterKind kind, int dcc = -1, int egaSwitch = 9) {
  AdapterConfig config;
  config.kind = kind;
  config.displayCombination = dcc;
  config.egaSwitch = egaSwitch;
  videoReset(config);
}

// The index port must be written before the data port: 0x3CE picks the graphics controller
// register that the next byte to 0x3CF goes to.
void gcWrite(int index, uint8_t value) {
  portOut(0x3CE, static_cast<uint8_t>(index));
  portOut(0x3CF, value);
}
// Sequencer register 2 is the map mask. Bit p lets writes reach plane p, so 0x05 opens planes 0
// and 2 and leaves 1 and 3 as they are.
void mapMask(uint8_t mask) {
  portOut(0x3C4, 2);
  portOut(0x3C5, mask);
}

TEST(VideoModes, EachAdapterOffersItsModes) {
  struct Case { AdapterKind kind; const char* modes; };  // one char per mode of the list below
  const uint8_t list[] = {HwText80, HwCga320x4, HwCga640x2, HwEga320x16, HwEga640x200,
                          HwEga640x350, HwMono640x480, HwVga640x480, HwMcga256};
  // Character i of a string answers for list[i]. "yyynnnyny" gives the MCGA the text mode, both
  // CGA modes, HwMono640x480 and HwMcga256.
  const Case cases[] = {
      {AdapterKind::Cga, "yyynnnnnn"},  {AdapterKind::Mcga, "yyynnnyny"}, {AdapterKind::Ega, "yyyyyynnn"},
      {AdapterKind::Ega64, "yyyyynnnn"}, {AdapterKind::Vga, "yyyyyyyyy"}, {AdapterKind::None, "ynnnnnnnn"},
  };
  for (const Case& c : cases) {
    resetAs(c.kind);
    for (size_t i = 0; i < sizeof list; ++i) {
      const bool want = c.modes[i] == 'y';
      EXPECT_EQ(adapterSupportsMode(c.kind, list[i]), want) << int(c.kind) << " mode " << int(list[i]);
      // Going back to text first makes a refusal visible: a mode the adapter lacks must leave
      // HwText80 current, not the mode of the previous round.
      biosSetMode(HwText80);
      biosSetMode(list[i]);
      EXPECT_EQ(biosGetMode(), want ? list[i] : uint8_t{HwText80}) << int(c.kind) << " mode " << int(list[i]);
    }
  }
}

TEST(VideoModes, ModeSetClearsMemoryAndLoadsDefaults) {
  struct Case { AdapterKind kind; uint8_t mode; uint8_t reg6; uint8_t reg8; };
  const Case cases[] = {
      {AdapterKind::Vga, HwVga640x480, 0x14, 0x38},  {AdapterKind::Vga, HwEga640x200, 0x14, 0x38},
      {AdapterKind::Ega, HwEga640x350, 0x14, 0x38},  {AdapterKind::Ega, HwEga640x200, 0x14, 0x38},
      {AdapterKind::Ega, HwEga320x16, 0x14, 0x38},   {AdapterKind::Ega64, HwEga640x200, 0x14, 0x38},
  };
  for (const Case& c : cases) {
    resetAs(c.kind);
    // One byte is dirtied in each of the three memories, since a mode set has to clear them all,
    // whichever one the new mode displays.
    planeMemory(2)[100] = 0x55;
    cgaMemory()[5] = 1;
    linearMemory()[7] = 1;
    biosSetMode(c.mode);
    EXPECT_EQ(planeMemory(2)[100], 0);
    EXPECT_EQ(cgaMemory()[5], 0);
    EXPECT_EQ(linearMemory()[7], 0);
    // The sixteen colours are not numbered straight through: register 6 holds 0x14, which the DAC
    // test below finds to be brown, and register 8 starts the bright colours at 0x38.
    EXPECT_EQ(paletteRegistersRaw()[6], c.reg6);
    EXPECT_EQ(paletteRegistersRaw()[8], c.reg8);
    // Entry 16 follows the sixteen colour registers and holds the border colour, black by default.
    EXPECT_EQ(paletteRegistersRaw()[16], 0);
    // These defaults open the whole write path: all four planes in the map mask, all eight bits in
    // the bit mask, and all planes taking part in colour compare. Tests that write right after a
    // mode set depend on them.
    EXPECT_EQ(sequencerReg(2), 0x0F);
    EXPECT_EQ(graphicsReg(8), 0xFF);
    EXPECT_EQ(graphicsReg(7), 0x0F);
  }
}

TEST(VideoModes, VgaDacHoldsTheSixtyFourColoursOrTheWholeTable) {
  resetAs(AdapterKind::Vga);
  // Every DAC byte starts as 9, a value none of the checked colours contains, so entries the mode
  // set loaded can be told from entries it left alone.
  std::vector<uint8_t> junk(768, 9);
  biosSetDacBlock(0, 256, junk.data());
  biosSetMode(HwVga640x480);
  const uint8_t* dac = dacTableRaw();
  const uint8_t brown[3] = {42, 21, 0}, lightRed[3] = {63, 21, 21}, white[3] = {63, 63, 63};
  // An entry is three bytes, red, green and blue, so colour n starts at n * 3. The 16-colour mode
  // reaches these entries through palette registers, hence brown at 0x14 and not at 6.
  EXPECT_EQ(0, std::memcmp(dac + 0x14 * 3, brown, 3));
  EXPECT_EQ(0, std::memcmp(dac + 0x3C * 3, lightRed, 3));
  EXPECT_EQ(0, std::memcmp(dac + 0x3F * 3, white, 3));
  EXPECT_EQ(dac[64 * 3], 9) << "entries above 63 are left as they were";
  // In the 256-colour mode the colours are DAC entries directly, so brown is now at 6 and white at
  // 15.
  biosSetMode(HwMcga256);
  EXPECT_EQ(0, std::memcmp(dac + 6 * 3, brown, 3));
  EXPECT_EQ(0, std::memcmp(dac + 15 * 3, white, 3));
  EXPECT_EQ(dac[31 * 3], 63) << "grey ramp ends in white";
  for (int i = 0; i < 768; ++i) EXPECT_LE(dac[i], 63);
}

// The first five register fields go to graphics registers 0, 1, 3, 5 and 8, and mask goes to the
// sequencer's map mask. The value is the byte written, and expect[p] is what plane p must hold
// afterwards.
struct PlanarCase {
  const char* name;
  uint8_t setReset, enable, function, mode, bitMask, mask;
  uint8_t value;
  uint8_t expect[4];
};

TEST(PlanarMemory, WritePathCombinesRegistersAndLatches) {
  // Every plane holds 0xF0 before the write; the latches are loaded by a read first.
  const PlanarCase cases[] = {
      {"plain copy", 0, 0, 0x00, 0, 0xFF, 0x0F, 0x3C, {0x3C, 0x3C, 0x3C, 0x3C}},
      {"map mask keeps planes", 0, 0, 0x00, 0, 0xFF, 0x05, 0x3C, {0x3C, 0xF0, 0x3C, 0xF0}},
      {"bit mask keeps latches", 0, 0, 0x00, 0, 0x0F, 0x0F, 0x3C, {0xFC, 0xFC, 0xFC, 0xFC}},
      {"set/reset", 0x05, 0x0F, 0x00, 0, 0xFF, 0x0F, 0x3C, {0xFF, 0x00, 0xFF, 0x00}},
      {"set/reset on two planes", 0x0F, 0x03, 0x00, 0, 0xFF, 0x0F, 0x3C, {0xFF, 0xFF, 0x3C, 0x3C}},
      {"xor with latches", 0, 0, 0x18, 0, 0xFF, 0x0F, 0xFF, {0x0F, 0x0F, 0x0F, 0x0F}},
      {"and with latches", 0, 0, 0x08, 0, 0xFF, 0x0F, 0x3C, {0x30, 0x30, 0x30, 0x30}},
      {"or with latches", 0, 0, 0x10, 0, 0xFF, 0x0F, 0x0F, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"write mode 1 copies latches", 0, 0, 0x00, 1, 0x00, 0x0F, 0x00, {0xF0, 0xF0, 0xF0, 0xF0}},
      {"write mode 2 colour", 0, 0, 0x00, 2, 0x81, 0x0F, 0x09, {0xF1, 0x70, 0x70, 0xF1}},
      {"rotate by 4", 0, 0, 0x04, 0, 0xFF, 0x0F, 0x3C, {0xC3, 0xC3, 0xC3, 0xC3}},
  };
  for (const PlanarCase& c : cases) {
    resetAs(AdapterKind::Vga);
    biosSetMode(HwVga640x480);
    for (int p = 0; p < 4; ++p) planeMemory(p)[1234] = 0xF0;
    // Filling the planes through their pointers does not load the latches; this read does, giving
    // all four 0xF0. Without it the logical functions and the bit mask would work on older
    // contents.
    planarRead(1234);
    gcWrite(0, c.setReset);
    gcWrite(1, c.enable);
    // Bits 3 and 4 choose the function, 0x08 for and, 0x10 for or, 0x18 for xor. The low three
    // bits rotate the value right first, so 0x04 turns 0x3C into 0xC3.
    gcWrite(3, c.function);
    gcWrite(5, c.mode);
    // Bits that are 0 in the mask come from the latch. With mask 0x0F, value 0x3C gives 0x0C and
    // the latch gives 0xF0, together 0xFC.
    gcWrite(8, c.bitMask);
    mapMask(c.mask);
    // In write mode 2 the value is a colour. For 9, planes 0 and 3 get 0xFF, cut by mask 0x81 and
    // joined with 0x70 from the latch to 0xF1; planes 1 and 2 keep just the 0x70.
    planarWrite(1234, c.value);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(planeMemory(p)[1234], c.expect[p]) << c.name << " plane " << p;
  }
}

TEST(PlanarMemory, ReadMapAndColourCompare) {
  resetAs(AdapterKind::Vga);
  biosSetMode(HwVga640x480);
  // Read down the planes, the eight dots have the colours 7, 3, 5, 1, 14, 10, 12 and 8. All
  // differ, so a compare with one colour can match at most one bit.
  const uint8_t bytes[4] = {0xF0, 0xCC, 0xAA, 0x0F};
  for (int p = 0; p < 4; ++p) planeMemory(p)[9] = bytes[p];
  for (int p = 0; p < 4; ++p) {
    gcWrite(4, static_cast<uint8_t>(p));
    EXPECT_EQ(planarRead(9), bytes[p]);
  }
  // Read mode 1: colour 7 (planes 0-2 set, plane 3 clear) sits where all four bytes agree.
  gcWrite(5, 0x08);
  // Register 2 holds the colour to look for, and register 7 names the planes that are compared.
  gcWrite(2, 0x07);
  gcWrite(7, 0x0F);
  EXPECT_EQ(planarRead(9), 0x80);
  gcWrite(7, 0x00);
  EXPECT_EQ(planarRead(9), 0xFF) << "no plane counts: everything matches";
}

TEST(PlanarMemory, WriteRunMatchesSingleWritesAndWraps) {
  std::vector<uint8_t> src(300);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>(i * 7 + 1);
  struct Case { const char* name; uint8_t bitMask; uint8_t mask; };
  const Case cases[] = {{"plain copy", 0xFF, 0x0F}, {"two planes", 0xFF, 0x0A}, {"masked bits", 0x3C, 0x0F}};
  for (const Case& c : cases) {
    resetAs(AdapterKind::Vga);
    biosSetMode(HwVga640x480);
    gcWrite(8, c.bitMask);
    mapMask(c.mask);
    // The first 256 bytes fill 0xFF00 to 0xFFFF and the other 44 continue at offset 0, ending at
    // 0x2B.
    planarWriteRun(0xFF00, src.data(), src.size());  // runs past the end of the plane and wraps
    std::vector<uint8_t> run[4];
    // The planes are copied because the mode set below clears them for the second pass. It also
    // restores the default registers, so both masks have to be written again.
    for (int p = 0; p < 4; ++p) run[p].assign(planeMemory(p), planeMemory(p) + 65536);
    biosSetMode(HwVga640x480);
    gcWrite(8, c.bitMask);
    mapMask(c.mask);
    for (size_t i = 0; i < src.size(); ++i) {
      // Each read loads the latches from the byte about to be written, so the bits outside the
      // mask keep what that byte held.
      planarRead(static_cast<uint32_t>(0xFF00 + i));
      planarWrite(static_cast<uint32_t>(0xFF00 + i), src[i]);
    }
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(0, std::memcmp(run[p].data(), planeMemory(p), 65536)) << c.name << " plane " << p;
      // Comparing two passes would not notice if both failed to wrap. This pins the last source
      // byte, 299, to offset 299 - 256 = 43 in the planes that are written unmasked.
      if (c.mask & (1 << p) && c.bitMask == 0xFF) {
        EXPECT_EQ(planeMemory(p)[0x2B], src[0x12B]) << c.name;
      }
    }
  }
}

TEST(PaletteHardware, DacPortsAndBiosBlocks) {
  resetAs(AdapterKind::Vga);
  portOut(0x3C8, 200);
  const uint8_t rgb[6] = {1, 2, 3, 0x7F, 5, 6};
  // The index moves on after every third byte, so six writes fill entries 200 and 201. A component
  // has six bits, which turns 0x7F into 0x3F.
  for (uint8_t v : rgb) portOut(0x3C9, v);
  uint8_t back[6] = {};
  biosGetDacBlock(200, 2, back);
  const uint8_t want[6] = {1, 2, 3, 0x3F, 5, 6};
  EXPECT_EQ(0, std::memcmp(back, want, 6));
  // Reading has its own index port, 0x3C7; 0x3C8 sets the index for writing.
  portOut(0x3C7, 201);
  EXPECT_EQ(portIn(0x3C9), 0x3F);
  EXPECT_EQ(portIn(0x3C9), 5);
  EXPECT_EQ(portIn(0x3C9), 6);

  // Blocks running past entry 255 stop there.
  uint8_t big[768 + 30];
  std::memset(big, 0x11, sizeof big);
  // The source really holds 266 entries, 798 bytes, but just the six entries 250 to 255 may be
  // taken from it.
  biosSetDacBlock(250, 266, big);
  EXPECT_EQ(dacTableRaw()[255 * 3 + 2], 0x11);
  uint8_t guard[30];
  std::memset(guard, 0xEE, sizeof guard);
  biosGetDacBlock(250, 100, guard);
  // Six entries are 18 bytes, so index 17 is the last one filled. The buffer has room for 10 of
  // the 100 entries asked for, and a call that did not stop would run past it.
  EXPECT_EQ(guard[17], 0x11);
  EXPECT_EQ(guard[18], 0xEE);
}

TEST(PaletteHardware, WhichAdapterHasWhichPalette) {
  struct Case { AdapterKind kind; bool registers; bool dac; };
  const Case cases[] = {{AdapterKind::Cga, false, false}, {AdapterKind::Mcga, false, true},
                        {AdapterKind::Ega, true, false},  {AdapterKind::Vga, true, true}};
  for (const Case& c : cases) {
    resetAs(c.kind);
    uint8_t regs[17];
    // The values 40 to 56 make each register recognisable: number 3 must read back as 43 and the
    // border, number 16, as 56.
    for (int i = 0; i < 17; ++i) regs[i] = static_cast<uint8_t>(40 + i);
    biosSetAllPaletteRegisters(regs);
    uint8_t back[17];
    biosGetPaletteRegisters(back);
    EXPECT_EQ(back[3] == 43 && back[16] == 56, c.registers) << int(c.kind);
    const uint8_t rgb[3] = {7, 8, 9};
    biosSetDacBlock(100, 1, rgb);
    uint8_t got[3] = {0xEE, 0xEE, 0xEE};
    biosGetDacBlock(100, 1, got);
    EXPECT_EQ(got[0] == 7 && got[2] == 9, c.dac) << int(c.kind);
    if (!c.dac) {
      EXPECT_EQ(got[0], 0xEE) << "a missing DAC leaves the caller's table alone";
    }
  }
}

TEST(VideoBios, DisplayCombinationAndEgaInformation) {
  // On adapters that answer, bl is the memory size in steps of 64 KB above the first, so 3 means
  // 256 KB and 0 means 64 KB; cl is the switch setting.
  struct Case { AdapterKind kind; int dcc; int egaSwitch; bool dccAnswer; uint8_t bl; uint8_t cl; };
  const Case cases[] = {
      {AdapterKind::Vga, 8, 9, true, 3, 9},    {AdapterKind::Vga, -1, 7, false, 3, 7},
      {AdapterKind::Ega, -1, 6, false, 3, 6},  {AdapterKind::Ega64, -1, 9, false, 0, 9},
      {AdapterKind::Cga, -1, 6, false, 0x10, 0xAB}, {AdapterKind::Mcga, 0x0B, 6, true, 0x10, 0xAB},
  };
  for (const Case& c : cases) {
    resetAs(c.kind, c.dcc, c.egaSwitch);
    uint8_t code = 0xEE;
    EXPECT_EQ(biosReadDisplayCombination(code), c.dccAnswer);
    if (c.dccAnswer) {
      EXPECT_EQ(code, c.dcc);
    }
    // BL enters as 0x10, the number of the service. Adapters without it leave both registers
    // alone, so 0x10 and 0xAB coming back means no answer.
    uint8_t bl = 0x10, cl = 0xAB;
    biosEgaInformation(bl, cl);
    EXPECT_EQ(bl, c.bl) << int(c.kind);
    EXPECT_EQ(cl, c.cl) << int(c.kind);
  }
}

TEST(VideoBios, ChangesAreCounted) {
  resetAs(AdapterKind::Vga);
  biosSetMode(HwVga640x480);
  uint64_t before = videoChangeCount();
  planarWrite(0, 1);
  // Only growth is checked, since a single call may count more than one change.
  EXPECT_GT(videoChangeCount(), before);
  before = videoChangeCount();
  const uint8_t rgb[3] = {1, 1, 1};
  biosSetDacBlock(0, 1, rgb);
  EXPECT_GT(videoChangeCount(), before);
  before = videoChangeCount();
  biosSetMode(HwEga640x350);
  EXPECT_GT(videoChangeCount(), before);
  before = videoChangeCount();
  planarRead(5);
  portOut(0x3CE, 8);
  EXPECT_EQ(videoChangeCount(), before) << "reads and register selects change nothing on screen";
}

}  // namespace
