// Adapter detection and entering each video mode on the emulated adapter.
#include <gtest/gtest.h>

#include <cstring>

#include "image/palette.h"
#include "image/picture.h"
#include "image/view.h"
#include "platform/graphics/graphics.h"
#include "platform/memory/heap.h"
#include "platform/video/adapter.h"
#include "screen/video_modes.h"
#include "shell/adapter_detect.h"

namespace {

// The defaults describe a machine without BIOS function 1Ah (-1) and with switch setting 9, so a
// case names only what differs.
AdapterConfig adapterOf(AdapterKind kind, int dcc = -1, int egaSwitch = 9) {
  AdapterConfig c;
  c.kind = kind;
  c.displayCombination = dcc;
  c.egaSwitch = egaSwitch;
  return c;
}

// The video hardware, heap and mode globals are shared by all tests here. Drivers are registered
// once. A test then resets the machine, detects the adapter, sets currentDriver and currentMode
// and calls enterGraphics.
class GraphicsSetup : public ::testing::Test {
 protected:
  // Runs once, so the 4 MB heap and the driver list outlive each test. Anything a test leaves
  // allocated would count against the next one.
  static void SetUpTestSuite() {
    heapInit(4u << 20);
    initVideoDrivers();
    registerGraphics();
  }
  // Every case starts as the program does: no logo held, one still to be made.
  void SetUp() override { resetTitleLogo(); }
  // Runs even when an ASSERT ends a test early, so the next test does not begin inside a graphics
  // mode or with the logo's memory still held.
  void TearDown() override {
    leaveGraphics();
    freeTitleLogo();
  }
  // Resets the machine with the adapter and starts as the program does.
  void startOn(const AdapterConfig& config) {
    // The loops call this with the mode of the previous row still entered, so that mode has to be
    // left before the adapter changes.
    leaveGraphics();
    videoReset(config);
    // The returned choice is dropped: callers set currentDriver and currentMode themselves before
    // entering a mode.
    detectAdapter();
    // Takes entries 16 to 255 of basePalette from the DAC as it stands, so it has to run after the
    // reset and before a mode loads its own colours.
    buildStartPalettes();
  }
};

// No mode is entered, so a plain videoReset per row is enough and startOn is not needed.
TEST_F(GraphicsSetup, DetectionCorrectsForTheDisplay) {
  struct Case {
    const char* what;
    AdapterConfig config;
    // A driver of -1 means no usable graphics. The detected value then tells the reasons apart: 0
    // for an adapter whose display is not accepted, -2 for no adapter.
    int detected, driver, mode;
  };
  // The display decides, not the card alone. A VGA with display code 0x0A falls back to driver 1,
  // mode 4, although its switch setting is still 9. Without function 1Ah the switch setting
  // decides instead: 7 gives the same fallback, while 9 keeps driver 9, mode 2.
  const Case cases[] = {
      {"CGA", adapterOf(AdapterKind::Cga), 1, 1, 4},
      {"MCGA", adapterOf(AdapterKind::Mcga), 2, 2, 5},
      {"EGA, no 1Ah, colour switch", adapterOf(AdapterKind::Ega, -1, 9), 3, 3, 1},
      {"EGA, 200-line display 6", adapterOf(AdapterKind::Ega, -1, 6), 1, 1, 4},
      {"EGA, 200-line display 7", adapterOf(AdapterKind::Ega, -1, 7), 1, 1, 4},
      {"EGA, 200-line display 8", adapterOf(AdapterKind::Ega, -1, 8), 1, 1, 4},
      {"EGA, monochrome 10", adapterOf(AdapterKind::Ega, -1, 10), 0, -1, 0},
      {"EGA, monochrome 11", adapterOf(AdapterKind::Ega, -1, 11), 0, -1, 0},
      {"EGA, switch 5", adapterOf(AdapterKind::Ega, -1, 5), 3, 3, 1},
      {"EGA with 64 KB", adapterOf(AdapterKind::Ega64), 1, 1, 4},
      {"VGA, analogue colour", adapterOf(AdapterKind::Vga, 0x08), 9, 9, 2},
      {"VGA, analogue mono", adapterOf(AdapterKind::Vga, 0x07), 0, -1, 0},
      {"VGA, MCGA display 0A", adapterOf(AdapterKind::Vga, 0x0A), 1, 1, 4},
      {"VGA, MCGA display 0B", adapterOf(AdapterKind::Vga, 0x0B), 1, 1, 4},
      {"VGA, MCGA display 0C", adapterOf(AdapterKind::Vga, 0x0C), 1, 1, 4},
      {"VGA, EGA colour display 04", adapterOf(AdapterKind::Vga, 0x04), 0, -1, 0},
      {"VGA, no 1Ah", adapterOf(AdapterKind::Vga, -1, 9), 9, 9, 2},
      {"VGA, no 1Ah, 200-line", adapterOf(AdapterKind::Vga, -1, 7), 1, 1, 4},
      {"none", adapterOf(AdapterKind::None), -2, -1, 0},
  };
  for (const Case& c : cases) {
    videoReset(c.config);
    AdapterChoice got = detectAdapter();
    EXPECT_EQ(got.detected, c.detected) << c.what;
    EXPECT_EQ(got.driver, c.driver) << c.what;
    EXPECT_EQ(got.mode, c.mode) << c.what;
  }
}

// Enters each mode on an adapter that has it and compares the globals enterGraphics fills in:
// screen limits, control sizes, mouse scaling, colour roles, text metrics and the logo.
TEST_F(GraphicsSetup, EachModeInstallsItsClassAndRoles) {
  struct Case {
    const char* name;
    AdapterKind kind;
    int driver, mode;
    // maxX and maxY are the last coordinates, so 639 and 479 mean 640 by 480. The align value is a
    // mask that rounds x down to a multiple of the step beside it: with step 8, 13 & -8 gives 8,
    // and with step 4, 13 & -4 gives 12.
    int maxX, maxY, font, scaleY, arrowW, arrowH, step, align, inset, thumbY, thumbX, hStep, vStep;
    // True in the modes 320 pixels wide. The DOS mouse interface counts x up to 639 there, so a
    // reported 320 means pixel 160.
    bool halve;
    // roleSet picks both the row of ColourRoleSets and the entry of MaxColourOfSet. The index is
    // the expected currentModeIndex; EGALow and VGALow share 7 because they use the same driver
    // and mode.
    int roleSet, index;
  };
  const Case cases[] = {
      {"CGAMed", AdapterKind::Cga, 1, 1, 319, 199, 4, 8, 13, 8, 4, -4, 4, 2, 3, 1, 1, true, 1, 0},
      {"CGAHigh", AdapterKind::Cga, 1, 4, 639, 199, 1, 8, 20, 8, 8, -8, 7, 2, 4, 3, 1, false, 0, 1},
      {"EGALow", AdapterKind::Ega, 17, 0, 319, 199, 4, 8, 13, 8, 8, -8, 4, 2, 3, 1, 1, true, 2, 7},
      {"EGAMed", AdapterKind::Ega, 3, 0, 639, 199, 1, 8, 20, 8, 8, -8, 7, 2, 4, 3, 1, false, 2, 3},
      {"EGAHigh", AdapterKind::Ega, 3, 1, 639, 349, 1, 14, 20, 14, 8, -8, 7, 3, 4, 2, 2, false, 2, 4},
      {"MCGAHigh", AdapterKind::Mcga, 2, 5, 639, 479, 1, 20, 20, 20, 8, -8, 7, 4, 4, 2, 3, false, 0, 5},
      {"MCGA256", AdapterKind::Mcga, 16, 0, 319, 199, 4, 8, 13, 8, 4, -4, 4, 2, 3, 1, 1, true, 3, 6},
      {"VGALow", AdapterKind::Vga, 17, 0, 319, 199, 4, 8, 13, 8, 8, -8, 4, 2, 3, 1, 1, true, 2, 7},
      {"VGAMed1", AdapterKind::Vga, 9, 0, 639, 199, 1, 8, 20, 8, 8, -8, 7, 2, 4, 3, 1, false, 2, 8},
      {"VGAMed2", AdapterKind::Vga, 9, 1, 639, 349, 1, 14, 20, 14, 8, -8, 7, 3, 4, 2, 2, false, 2, 9},
      {"VGAHigh", AdapterKind::Vga, 9, 2, 639, 479, 1, 20, 20, 20, 8, -8, 7, 4, 4, 2, 3, false, 2, 10},
  };
  for (const Case& c : cases) {
    // A VGA needs the analogue colour display code, since detection turns down or downgrades some
    // of the others. The remaining adapters run without function 1Ah.
    startOn(adapterOf(c.kind, c.kind == AdapterKind::Vga ? 0x08 : -1));
    // Replaces what detection chose. A VGA is detected as driver 9, mode 2, but the VGALow row
    // asks for driver 17, mode 0.
    currentDriver = c.driver;
    currentMode = c.mode;
    // The checks below read values that only a successful entry sets. A failure here ends the
    // whole test, not just this row.
    ASSERT_TRUE(enterGraphics()) << c.name;
    EXPECT_TRUE(graphicsActive()) << c.name;
    EXPECT_EQ(currentDriver, c.driver) << c.name;
    EXPECT_EQ(currentModeIndex, c.index) << c.name;
    EXPECT_EQ(maxX, c.maxX) << c.name;
    EXPECT_EQ(maxY, c.maxY) << c.name;
    EXPECT_EQ(textFont, c.font) << c.name;
    EXPECT_EQ(fontScaleY, c.scaleY) << c.name;
    EXPECT_EQ(arrowWidth, c.arrowW) << c.name;
    EXPECT_EQ(arrowHeight, c.arrowH) << c.name;
    EXPECT_EQ(scrollStepX, c.step) << c.name;
    EXPECT_EQ(alignMask, c.align) << c.name;
    EXPECT_EQ(frameInset, c.inset) << c.name;
    EXPECT_EQ(thumbInsetY, c.thumbY) << c.name;
    EXPECT_EQ(thumbInsetX, c.thumbX) << c.name;
    EXPECT_EQ(hArrowStep, c.hStep) << c.name;
    EXPECT_EQ(vArrowStep, c.vStep) << c.name;
    EXPECT_EQ(mouseHalveX, c.halve) << c.name;
    EXPECT_EQ(maxColour, MaxColourOfSet[c.roleSet]) << c.name;
    // Compares the whole role table, so a single role taken from another set is noticed.
    EXPECT_EQ(0, std::memcmp(ColourRoles, ColourRoleSets[c.roleSet], sizeof ColourRoles)) << c.name;
    // Text metrics come from the mode's own font at its scale.
    int a = TextHeight("A");
    EXPECT_GT(a, 2) << c.name;
    // The product comes before the division, as 9 / 8 alone would be 1. A text height of 14 gives
    // 126 / 8 = 15 for the line and (14 - 2) / 4 = 3 for the gap.
    EXPECT_EQ(lineHeight, a * 9 / 8) << c.name;
    EXPECT_EQ(lineGap, (a - 2) / 4) << c.name;
    // The width table has to follow the font of the mode just entered, so it is compared with a
    // fresh measurement.
    EXPECT_EQ(charWidths[static_cast<int>('W')], TextWidth("W")) << c.name;
    EXPECT_EQ(charWidths[0], 0) << c.name;
    // The logo is held in the mode's own image format.
    EXPECT_NE(titleLogoImage, nullptr) << c.name;
    // ImageSize is asked while the mode is active, because the bytes needed for the same rectangle
    // depend on the mode's image format.
    EXPECT_EQ(titleLogoSize, ImageSize(0, 0, 245, 63)) << c.name;
    // A logo once freed is not converted again, so the state goes back to one still to be made.
    // Otherwise the next row would find no image.
    resetTitleLogo();
  }
}

// In the 256-colour mode the standard colours fill entries 0 to 15 and again 240 to 255, and the
// start-up colours stay between them. basePalette has the standard colours only at the bottom.
TEST_F(GraphicsSetup, Mcga256KeepsTheProgramColoursAtTheTop) {
  // DAC components have six bits, so full intensity is 63, not 255.
  const uint8_t standard[16][3] = {
      {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42}, {42, 21, 0},
      {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21},
      {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  // startOn does not fit here: the test colours must be loaded after the reset and before
  // buildStartPalettes reads the DAC.
  videoReset(adapterOf(AdapterKind::Vga, 0x08));
  // A start-up DAC that differs from every mode's default, so its survival shows.
  uint8_t found[768];
  // The remainder keeps every component within the DAC's 0 to 63. Entry 0 becomes 5, 12, 19, which
  // is not the black a standard palette has there.
  for (int i = 0; i < 768; ++i) found[i] = static_cast<uint8_t>((i * 7 + 5) % 64);
  biosSetDacBlock(0, 256, found);
  detectAdapter();
  buildStartPalettes();
  currentDriver = Vga256Driver;
  currentMode = 0;
  ASSERT_TRUE(enterGraphics());
  const uint8_t* dac = dacTableRaw();
  // Colour 1 is looked for at byte 3 of the DAC, at byte 723 (entry 241 times 3) and at byte 3 of
  // basePalette.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(0, std::memcmp(dac + i * 3, standard[i], 3)) << "entry " << i;
    EXPECT_EQ(0, std::memcmp(dac + (240 + i) * 3, standard[i], 3)) << "entry " << 240 + i;
    EXPECT_EQ(0, std::memcmp(basePalette + i * 3, standard[i], 3)) << "base " << i;
  }
  // 224 entries from 16 end at 239, just below the upper copy of the standard colours.
  EXPECT_EQ(0, std::memcmp(dac + 16 * 3, found + 16 * 3, 224 * 3));
  // 240 entries from 16 reach 255: the upper copy goes into the DAC only, and basePalette keeps
  // the start-up colours there.
  EXPECT_EQ(0, std::memcmp(basePalette + 16 * 3, found + 16 * 3, 240 * 3));
}

// The title screen shows the logo once, at start-up; once it is freed (after the
// title screen, or by a mode change) no later mode converts it again, so it holds
// no memory for the rest of the run.
TEST_F(GraphicsSetup, LogoFreedOnceIsNeverMadeAgain) {
  startOn(adapterOf(AdapterKind::Vga, 0x08));
  currentDriver = 9;
  currentMode = 2;
  ASSERT_TRUE(enterGraphics());
  ASSERT_NE(titleLogoImage, nullptr);
  // Measured with the logo still held, so the growth after freeing shows that its memory really
  // went back to the heap.
  const size_t heldFree = heapTotalFree();
  freeTitleLogo();
  EXPECT_EQ(titleLogoImage, nullptr);
  EXPECT_GT(heapTotalFree(), heldFree);
  const size_t freed = heapTotalFree();
  // The modes differ in image format, and the last is the one the logo was first made in, so
  // coming back to it must not bring the logo back either.
  const struct { int driver, mode; } later[] = {{1, 1}, {Vga256Driver, 0}, {2, 5}, {9, 2}};
  for (auto m : later) {
    // Only the mode changes, as within one run of the program. There is no new reset or detection.
    leaveGraphics();
    currentDriver = m.driver;
    currentMode = m.mode;
    ASSERT_TRUE(enterGraphics()) << m.driver << "/" << m.mode;
    EXPECT_EQ(titleLogoImage, nullptr) << m.driver << "/" << m.mode;
    // Exact equality also catches any other block that leaving or entering a mode might leave on
    // the heap.
    EXPECT_EQ(heapTotalFree(), freed) << m.driver << "/" << m.mode;
  }
}

// A refused mode is reported twice, by the false result and by currentDriver becoming -1, and
// nothing of the entry may remain.
TEST_F(GraphicsSetup, ModeTheAdapterCannotShowLeavesNoGraphics) {
  struct Case { AdapterKind kind; int driver, mode; };
  const Case cases[] = {
      {AdapterKind::Ega, Vga256Driver, 0}, {AdapterKind::Ega, 9, 2}, {AdapterKind::Ega, 2, 5},
      {AdapterKind::Cga, 3, 1}, {AdapterKind::Cga, EgaVga2Driver, 0}, {AdapterKind::Mcga, 3, 0},
      {AdapterKind::Mcga, EgaVga2Driver, 0},
  };
  for (const Case& c : cases) {
    startOn(adapterOf(c.kind));
    // Set anew for each row, because the failed entry before it left -1 here.
    currentDriver = c.driver;
    currentMode = c.mode;
    EXPECT_FALSE(enterGraphics()) << c.driver << "/" << c.mode;
    EXPECT_EQ(currentDriver, -1);
    EXPECT_FALSE(graphicsActive());
    // SetUp left a logo still to be made, so a null pointer shows that the refused entry did not
    // convert it.
    EXPECT_EQ(titleLogoImage, nullptr);
  }
}

// Each row goes through the full cycle: enter the mode, load the picture's colours, check the
// place they belong in, go back to the menu's colours and compare with the state saved at entry.
TEST_F(GraphicsSetup, PictureColoursOnlyWhileFullScreen) {
  const uint8_t standardRegisters[17] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                         0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};
  // With these registers pixel value n shows DAC entry n. Under the standard set value 8 would
  // show entry 0x38, so a picture colour loaded into entry 8 would not appear.
  const uint8_t identity[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
  // The picture's palettes: nothing like the standard colours.
  for (int i = 0; i < 48; ++i) currentHeader.Colormap[i] = static_cast<uint8_t>(4 * ((i * 5 + 3) % 64));
  // The values are multiples of 4 from 0 to 252, so dividing by 4 gives the six-bit DAC value
  // without loss: i = 1 stores 48 and the DAC must hold 12.
  for (int i = 0; i < 768; ++i) palette256[i] = static_cast<uint8_t>(4 * ((i * 11 + 1) % 64));
  // Runs from 63 down to 48 and so differs from the standard set in its first entry already.
  for (int i = 0; i < 16; ++i) egaPaletteRegisters[i] = static_cast<uint8_t>(63 - i);
  egaPaletteRegisters[16] = 0;
  // A four-plane picture, whatever an earlier load left (two planes spread their colours).
  conversionKind = FamilyPlanar16;
  bufferPlanes = 4;

  struct Case {
    const char* name;
    AdapterKind kind;
    int driver, mode;
    // Where the picture's colours go: the first 16 DAC entries, all 256, the EGA palette
    // registers, or nowhere.
    enum { Dac16, Dac256, Registers, Nothing } kind16;
  };
  const Case cases[] = {
      {"VGAHigh", AdapterKind::Vga, 9, 2, Case::Dac16},
      {"VGALow", AdapterKind::Vga, EgaVga2Driver, 0, Case::Dac16},
      {"MCGA256", AdapterKind::Vga, Vga256Driver, 0, Case::Dac256},
      {"EGAHigh", AdapterKind::Ega, 3, 1, Case::Registers},
      {"EGAMed", AdapterKind::Ega, 3, 0, Case::Nothing},
      {"EGAMed on a VGA", AdapterKind::Vga, 3, 0, Case::Nothing},
      {"EGALow on an EGA", AdapterKind::Ega, EgaVga2Driver, 0, Case::Nothing},
      {"CGAMed", AdapterKind::Cga, 1, 1, Case::Nothing},
  };
  for (const Case& c : cases) {
    startOn(adapterOf(c.kind, c.kind == AdapterKind::Vga ? 0x08 : -1));
    currentDriver = c.driver;
    currentMode = c.mode;
    ASSERT_TRUE(enterGraphics()) << c.name;
    uint8_t dacBefore[768], regsBefore[17];
    // Saved after the mode is entered and before the picture's colours are loaded, so this is the
    // state the main screen has to return to.
    std::memcpy(dacBefore, dacTableRaw(), sizeof dacBefore);
    std::memcpy(regsBefore, paletteRegistersRaw(), sizeof regsBefore);

    enterPicturePalette();
    const uint8_t* dac = dacTableRaw();
    switch (c.kind16) {
      case Case::Dac16:
        // 48 bytes are 16 colours of three components. The picture stores eight bits for each and
        // the DAC takes six, hence the division.
        for (int i = 0; i < 48; ++i) EXPECT_EQ(dac[i], currentHeader.Colormap[i] / 4) << c.name << " " << i;
        break;
      case Case::Dac256:
        for (int i = 0; i < 768; ++i) EXPECT_EQ(dac[i], palette256[i] / 4) << c.name << " " << i;
        break;
      case Case::Registers:
        EXPECT_EQ(0, std::memcmp(paletteRegistersRaw(), egaPaletteRegisters, 17)) << c.name;
        break;
      case Case::Nothing: break;
    }
    // Both DAC kinds need the one-to-one registers. The CGA row is left out of the register check
    // here and compared only after leaving.
    if (c.kind16 == Case::Dac16 || c.kind16 == Case::Dac256) {
      EXPECT_EQ(0, std::memcmp(paletteRegistersRaw(), identity, 17)) << c.name;
    } else if (c.kind16 == Case::Nothing && c.driver != 1) {
      // The picture was mapped to the standard colours; they stay.
      EXPECT_EQ(0, std::memcmp(paletteRegistersRaw(), regsBefore, 17)) << c.name;
    }

    leavePicturePalette();
    dac = dacTableRaw();
    if (c.kind16 == Case::Dac256) {
      // The menu keeps showing the picture in 0-239 and its own colours above.
      for (int i = 0; i < 240 * 3; ++i) EXPECT_EQ(dac[i], palette256[i] / 4) << c.name << " " << i;
      // The first 48 bytes of basePalette, the 16 standard colours, go to entries 240 to 255 here,
      // not back to the bottom.
      EXPECT_EQ(0, std::memcmp(dac + 240 * 3, basePalette, 48)) << c.name;
    } else if (c.kind16 == Case::Dac16) {
      EXPECT_EQ(0, std::memcmp(dac, basePalette, 48)) << c.name;
    } else if (c.driver == 1) {
      EXPECT_EQ(0, std::memcmp(paletteRegistersRaw(), regsBefore, 17)) << c.name;
      EXPECT_EQ(0, std::memcmp(dac, dacBefore, 768)) << c.name;
    } else {
      // The main screen gets back the colours its mode started with: the
      // 350-line standard set, or the IRGB set of an EGA on 200 lines.
      EXPECT_EQ(0, std::memcmp(paletteRegistersRaw(), regsBefore, 17)) << c.name;
      // Matching the saved registers would also pass if the mode had started with wrong ones, so
      // the 350-line row is compared with the fixed set as well.
      if (c.kind16 == Case::Registers) {
        EXPECT_EQ(0, std::memcmp(paletteRegistersRaw(), standardRegisters, 17)) << c.name;
      }
    }
    leaveGraphics();
  }
}

}  // namespace
