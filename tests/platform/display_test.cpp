// Tests of the display: screen sizes, pixel positions and colours per mode family,
// palette changes showing up, and the mouse pointer drawn over a frame.
#include <gtest/gtest.h>
#include <vector>
#include "platform/display/display.h"
#include "platform/video/adapter.h"

namespace {

// The reset comes before the mode is set, so each call starts from a fresh adapter with no palette
// or memory left from the case before. A failed ASSERT here leaves only this helper; the calling
// test runs on.
void enter(AdapterKind kind, uint8_t mode) {
  AdapterConfig config;
  config.kind = kind;
  videoReset(config);
  biosSetMode(mode);
  ASSERT_EQ(biosGetMode(), mode);
}

// The buffer starts out with a value that no test expects, so a pixel that renderScreen skips
// shows up as a wrong colour and does not pass for black.
std::vector<uint32_t> frame() {
  const ScreenSize s = displaySize();
  std::vector<uint32_t> out(static_cast<size_t>(s.width) * s.height, 0xDEADBEEF);
  renderScreen(out.data());
  return out;
}

// The row length comes from the current mode, so a frame has to be examined before another mode is
// entered.
uint32_t at(const std::vector<uint32_t>& f, int x, int y) { return f[static_cast<size_t>(y) * displaySize().width + x]; }

// Bit p of the colour goes to plane p, and planes whose bit is 0 are cleared, so an older pixel is
// fully replaced. Colour 9 (1001b) sets planes 0 and 3; x = 101 lies in byte 12 under mask 04h.
// The stride is in bytes and must fit the mode.
void putPlanar(int stride, int x, int y, int colour) {
  for (int p = 0; p < 4; ++p) {
    uint8_t& b = planeMemory(p)[y * stride + x / 8];
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    b = static_cast<uint8_t>((colour >> p) & 1 ? b | bit : b & ~bit);
  }
}

TEST(Display, SizesPerMode) {
  struct Case { uint8_t mode; int w, h; };
  const Case cases[] = {{HwText80, 640, 400},     {HwCga320x4, 320, 200},   {HwCga640x2, 640, 200},
                        {HwEga320x16, 320, 200},  {HwEga640x200, 640, 200}, {HwEga640x350, 640, 350},
                        {HwMono640x480, 640, 480}, {HwVga640x480, 640, 480}, {HwMcga256, 320, 200}};
  for (const Case& c : cases) {
    enter(AdapterKind::Vga, c.mode);
    EXPECT_EQ(displaySize().width, c.w);
    EXPECT_EQ(displaySize().height, c.h);
    const std::vector<uint32_t> f = frame();
    // ASSERT stops at the first wrong pixel, where EXPECT could report hundreds of thousands.
    for (uint32_t px : f) ASSERT_EQ(px, 0u) << "cleared screen shows black in mode " << int(c.mode);
  }
}

TEST(Display, SixteenColourModesShowTheStandardColours) {
  struct Case { AdapterKind kind; uint8_t mode; int stride; };
  const Case cases[] = {{AdapterKind::Vga, HwVga640x480, 80}, {AdapterKind::Vga, HwEga640x350, 80},
                        {AdapterKind::Vga, HwEga320x16, 40},  {AdapterKind::Ega, HwEga640x350, 80},
                        {AdapterKind::Ega, HwEga640x200, 80}, {AdapterKind::Ega, HwEga320x16, 40},
                        {AdapterKind::Ega64, HwEga640x200, 80}};
  const uint32_t standard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // The program loads this register set itself (after the full-screen view); it must
  // mean the same colours as the mode's defaults on every adapter and monitor.
  const uint8_t standardSet[17] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                   0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};
  for (const Case& c : cases) {
    for (bool reload : {false, true}) {
      enter(c.kind, c.mode);
      if (reload) biosSetAllPaletteRegisters(standardSet);
      // Each colour gets a column and row of its own, up to x = 138 and y = 20, which fits the
      // smallest mode here. The pixel to the right of each is checked for black, to catch a colour
      // that spreads.
      for (int colour = 0; colour < 16; ++colour) putPlanar(c.stride, 3 + colour * 9, 5 + colour, colour);
      const std::vector<uint32_t> f = frame();
      for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(at(f, 3 + colour * 9, 5 + colour), standard[colour])
            << int(c.kind) << "/" << int(c.mode) << (reload ? " standard set" : " defaults") << " colour " << colour;
        EXPECT_EQ(at(f, 4 + colour * 9, 5 + colour), 0u);
      }
    }
  }
}

TEST(Display, PaletteChangesShowThroughTheRightPath) {
  uint8_t regs[17] = {0};
  regs[1] = 0x3C;  // rgbRGB light red, or on a VGA the DAC entry 3Ch
  // On the EGA the register holds the colour itself. 3Ch is 111100b: the upper three bits add 55h
  // to red, green and blue, and the R bit adds AAh to red, which gives FF5555.
  enter(AdapterKind::Ega, HwEga640x350);
  putPlanar(80, 0, 0, 1);
  biosSetAllPaletteRegisters(regs);
  EXPECT_EQ(at(frame(), 0, 0), 0xFF5555u);

  enter(AdapterKind::Vga, HwVga640x480);
  putPlanar(80, 0, 0, 1);
  biosSetAllPaletteRegisters(regs);
  // DAC levels run from 0 to 63 and are widened to 8 bits: 63 becomes FFh, and 32 becomes 82h,
  // that is 32 * 4 + 32 / 16.
  const uint8_t teal[3] = {0, 32, 63};
  // Entry 3Ch is loaded and not entry 1, so the colour appears only if pixel value 1 passes
  // through palette register 1 before it reaches the DAC.
  biosSetDacBlock(0x3C, 1, teal);
  EXPECT_EQ(at(frame(), 0, 0), 0x0082FFu);

  enter(AdapterKind::Vga, HwMcga256);
  // The last byte of the 64000-byte screen. Here the pixel value picks the DAC entry directly,
  // with no palette register between.
  linearMemory()[199 * 320 + 319] = 77;
  biosSetDacBlock(77, 1, teal);
  EXPECT_EQ(at(frame(), 319, 199), 0x0082FFu);
}

TEST(Display, CgaAndTwoColourLayouts) {
  enter(AdapterKind::Cga, HwCga320x4);
  cgaMemory()[0] = 0x1B;              // row 0: colours 0, 1, 2, 3
  // Odd rows start at offset 8192, so row 3 is the second line there. Its byte 79 holds pixels 316
  // to 319, the last in the two lowest bits.
  cgaMemory()[8192 + 80 + 79] = 0x03; // row 3, last pixel colour 3
  std::vector<uint32_t> f = frame();
  EXPECT_EQ(at(f, 0, 0), 0x000000u);
  EXPECT_EQ(at(f, 1, 0), 0x55FFFFu);
  EXPECT_EQ(at(f, 2, 0), 0xFF55FFu);
  EXPECT_EQ(at(f, 3, 0), 0xFFFFFFu);
  EXPECT_EQ(at(f, 319, 3), 0xFFFFFFu);
  EXPECT_EQ(at(f, 319, 2), 0u);
  portOut(0x3D9, 0x01);  // palette 0, low intensity, blue background
  f = frame();
  EXPECT_EQ(at(f, 0, 0), 0x0000AAu);
  EXPECT_EQ(at(f, 1, 0), 0x00AA00u);
  EXPECT_EQ(at(f, 3, 0), 0xAA5500u);

  enter(AdapterKind::Mcga, HwCga640x2);
  // Row 5 is 2 * 2 + 1, the third line of the odd half. Row 4 has the same offset in the even
  // half, so the check at y = 4 catches swapped halves.
  cgaMemory()[8192 + 2 * 80 + 1] = 0x80;  // row 5, pixel 8
  f = frame();
  EXPECT_EQ(at(f, 8, 5), 0xFFFFFFu);
  EXPECT_EQ(at(f, 9, 5), 0u);
  EXPECT_EQ(at(f, 8, 4), 0u);

  enter(AdapterKind::Mcga, HwMono640x480);
  // This mode has no split into even and odd rows: row y simply starts at y * 80.
  linearMemory()[479 * 80 + 79] = 0x01;
  f = frame();
  EXPECT_EQ(at(f, 639, 479), 0xFFFFFFu);
  EXPECT_EQ(at(f, 638, 479), 0u);
}

TEST(Display, PointerMasksWorkOnColourIndexes) {
  uint16_t screen[16], cursor[16];
  for (int i = 0; i < 16; ++i) {
    screen[i] = 0x3FFF;  // two leftmost columns cleared
    cursor[i] = 0x4000;  // second column set
  }
  enter(AdapterKind::Vga, HwVga640x480);
  putPlanar(80, 101, 50, 9);
  putPlanar(80, 102, 50, 9);
  std::vector<uint32_t> f = frame();
  // The position is that of the hot spot, so the upper left corner lies at (102 - 2, 51 - 1) =
  // (100, 50). In this mode one mask bit covers one pixel and acts on all four bits of its colour
  // index.
  overlayPointer(f.data(), 102, 51, 2, 1, screen, cursor);
  EXPECT_EQ(at(f, 100, 50), 0x000000u) << "AND 0, XOR 0";
  EXPECT_EQ(at(f, 101, 50), 0xFFFFFFu) << "AND 0, XOR 15";
  EXPECT_EQ(at(f, 102, 50), 0x5555FFu) << "screen mask 1 keeps the pixel";
  EXPECT_EQ(at(f, 103, 49), 0u) << "above the pointer";

  enter(AdapterKind::Cga, HwCga320x4);
  cgaMemory()[0] = 0xFF;
  // In the four-colour mode each pixel takes two mask bits, so a 16-bit row covers only 8 pixels,
  // and the masks change the two bits of the index separately.
  for (int i = 0; i < 16; ++i) {
    screen[i] = 0x3FFF;  // pixel 0: AND 0; pixel 1 kept
    cursor[i] = 0x1000;  // pixel 1 XOR 1: colour 3 becomes 2
  }
  f = frame();
  overlayPointer(f.data(), 0, 0, 0, 0, screen, cursor);
  EXPECT_EQ(at(f, 0, 0), 0x000000u);
  EXPECT_EQ(at(f, 1, 0), 0xFF55FFu);
  EXPECT_EQ(at(f, 2, 0), 0xFFFFFFu);
}

TEST(Display, PointerIsClippedAtEveryEdge) {
  uint16_t screen[16], cursor[16];
  // AND 0 and XOR 1 throughout turn each covered pixel into the highest index, which is white in
  // the 16- and 4-colour modes.
  for (int i = 0; i < 16; ++i) screen[i] = 0, cursor[i] = 0xFFFF;
  struct Case { AdapterKind kind; uint8_t mode; int x, y; };
  const Case cases[] = {{AdapterKind::Vga, HwVga640x480, 639, 479}, {AdapterKind::Vga, HwVga640x480, -5, -5},
                        {AdapterKind::Vga, HwMcga256, 318, 198},    {AdapterKind::Cga, HwCga320x4, 316, 199},
                        {AdapterKind::Vga, HwEga320x16, 319, 0}};
  for (const Case& c : cases) {
    enter(c.kind, c.mode);
    std::vector<uint32_t> f = frame();
    overlayPointer(f.data(), c.x, c.y, 0, 0, screen, cursor);
    // At -5 the hot spot lies outside the frame and at() would index outside the vector, so that
    // case only has to run through.
    if (c.x >= 0 && c.mode != HwMcga256) {  // in 256 colours the inverted index 255 is black
      EXPECT_NE(at(f, c.x, c.y), 0u);
    }
  }
}

}  // namespace
