// Tests of the graphics library's drivers: detection, installed drivers, entering
// each mode and the errors of InitGraph, and leaving graphics.
#include <vector>
#include "graphics_fixture.h"
#include "platform/display/display.h"

namespace {

// DetectGraph replaces the driver argument with the number found. When there is no adapter it
// stores the negative error code there and also leaves it for GraphResult.
TEST(GraphicsDrivers, DetectionFollowsTheAdapter) {
  struct Case { AdapterKind kind; int driver; };
  const Case cases[] = {{AdapterKind::Cga, CgaDriver},   {AdapterKind::Mcga, McgaDriver}, {AdapterKind::Ega, EgaDriver},
                        {AdapterKind::Ega64, Ega64Driver}, {AdapterKind::Vga, VgaDriver},  {AdapterKind::None, grNotDetected}};
  for (const Case& c : cases) {
    bootGraphics(c.kind);
    int driver = DetectDriver, mode = 0;
    DetectGraph(driver, mode);
    EXPECT_EQ(driver, c.driver) << int(c.kind);
    EXPECT_EQ(GraphResult(), c.driver < 0 ? grNotDetected : grOk);
  }
}

// bootGraphics has already installed both names, so these calls are repeats: they return the
// existing 16 and 17 and take no new place.
TEST(GraphicsDrivers, InstalledDriversAreNumberedAfterTheSixBuiltIn) {
  bootGraphics();
  EXPECT_EQ(InstallUserDriver("VGA256", detectVgaOrMcga), 16) << "installing again keeps the number";
  EXPECT_EQ(InstallUserDriver("EGAVGA2", detectVgaOrEga), 17);
  // A driver image is matched by its name. An unknown name yields a negative result and also
  // leaves the error for GraphResult.
  const DriverImage unknown{"NOSUCH"};
  EXPECT_LT(RegisterBGIdriver(&unknown), 0);
  EXPECT_EQ(GraphResult(), grInvalidDriver);
}

TEST(GraphicsDrivers, EveryProgramModeOnVga) {
  for (const GraphicsModeCase& m : ProgramModes) {
    bootGraphics(AdapterKind::Vga);
    ASSERT_TRUE(enterMode(m.driver, m.mode)) << m.name;
    EXPECT_EQ(GetMaxX(), m.width - 1) << m.name;
    EXPECT_EQ(GetMaxY(), m.height - 1) << m.name;
    EXPECT_EQ(GetMaxColor(), m.maxColour) << m.name;
    // The display must report the same size as the library, since the two are asked separately.
    EXPECT_EQ(displaySize().width, m.width) << m.name;
    EXPECT_EQ(displaySize().height, m.height) << m.name;
    ViewPort vp;
    GetViewSettings(vp);
    EXPECT_EQ(vp.right, m.width - 1);
    EXPECT_EQ(vp.bottom, m.height - 1);
    int xa = 0, ya = 0;
    GetAspectRatio(xa, ya);
    EXPECT_EQ(ya, 10000);
    // The ratio makes a 4:3 screen come out right: 640x480 gives 10000, 320x200 about 8333 and
    // 640x200 about 4167. The tolerance of 1 accepts either way of rounding.
    EXPECT_NEAR(xa, 10000.0 * 4 * m.height / (3 * m.width), 1) << m.name;
    // The planar registers are left as drawing and the blit expect them.
    EXPECT_EQ(sequencerReg(2), 0x0F);
    // Mode register 0 selects plain reads and writes, and a bit mask of FF lets all eight bits of
    // a byte change. A value left over from mode setting would corrupt later drawing.
    EXPECT_EQ(graphicsReg(5), 0);
    EXPECT_EQ(graphicsReg(8), 0xFF);
    CloseGraph();
    EXPECT_EQ(biosGetMode(), HwText80) << m.name;
    EXPECT_FALSE(graphicsActive());
  }
}

TEST(GraphicsDrivers, InitGraphRefusesAndLeavesTextMode) {
  struct Case { const char* name; AdapterKind kind; int driver; int mode; bool registerAll; int result; };
  // Drivers 16 and 17 report the grError returned by their own detection functions, while the
  // built-in ones report grNotDetected. Driver 9 has modes 0 to 2, so 3 is the first invalid one,
  // and 18 is the first place after the two installed drivers.
  const Case cases[] = {
      {"256 colours on an EGA", AdapterKind::Ega, 16, 0, true, grError},
      {"EGAVGA2 on a CGA", AdapterKind::Cga, 17, 0, true, grError},
      {"VGA modes on an EGA", AdapterKind::Ega, 9, 2, true, grNotDetected},
      {"EGA on a CGA", AdapterKind::Cga, 3, 1, true, grNotDetected},
      {"640x480 mono on a CGA", AdapterKind::Cga, 2, 5, true, grNotDetected},
      {"350 lines on a 64 KB EGA", AdapterKind::Ega64, 3, 1, true, grNotDetected},
      {"mode past the driver's list", AdapterKind::Vga, 9, 3, true, grInvalidMode},
      {"negative mode", AdapterKind::Vga, 1, -1, true, grInvalidMode},
      {"driver that does not exist", AdapterKind::Vga, 7, 0, true, grInvalidDriver},
      {"installed place with no driver", AdapterKind::Vga, 18, 0, true, grInvalidDriver},
      {"image never registered", AdapterKind::Vga, 9, 2, false, grFileNotFound},
      {"nothing to detect", AdapterKind::None, DetectDriver, 0, true, grNotDetected},
  };
  for (const Case& c : cases) {
    if (c.registerAll) {
      bootGraphics(c.kind);
    } else {
      // This is bootGraphics without installing or registering anything, so a valid driver and
      // mode fail for want of the driver image.
      resetGraphicsLibrary();
      AdapterConfig config;
      config.kind = c.kind;
      videoReset(config);
    }
    // InitGraph takes both by reference and overwrites driver with the error code, so it works on
    // copies and the table stays intact.
    int driver = c.driver, mode = c.mode;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), c.result) << c.name;
    EXPECT_EQ(driver, c.result) << c.name;
    EXPECT_FALSE(graphicsActive()) << c.name;
    EXPECT_EQ(biosGetMode(), HwText80) << c.name;
  }
}

// The mode passed in is 0 but comes back as the chosen one. The choice favours resolution over
// colours: the CGA gets its two-colour 640-column mode 4, not one of the four-colour modes.
TEST(GraphicsDrivers, AutodetectEntersTheBestMode) {
  struct Case { AdapterKind kind; int driver; int mode; uint8_t hw; };
  const Case cases[] = {{AdapterKind::Vga, VgaDriver, 2, HwVga640x480}, {AdapterKind::Cga, CgaDriver, 4, HwCga640x2},
                        {AdapterKind::Ega, EgaDriver, 1, HwEga640x350}, {AdapterKind::Mcga, McgaDriver, 5, HwMono640x480}};
  for (const Case& c : cases) {
    bootGraphics(c.kind);
    int driver = DetectDriver, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(biosGetMode(), c.hw);
    CloseGraph();
  }
}

TEST(GraphicsDrivers, CgaPalettesGoThroughTheColourSelect) {
  bootGraphics(AdapterKind::Cga);
  // Modes 0 to 3 are told apart here by the colour select value, and they are entered one after
  // another without closing graphics in between.
  const uint8_t select[4] = {0x10, 0x30, 0x00, 0x20};
  for (int mode = 0; mode < 4; ++mode) {
    ASSERT_TRUE(enterMode(CgaDriver, mode));
    EXPECT_EQ(cgaColourSelect(), select[mode]) << mode;
  }
  // The loop ended in mode 3, so mode 1 has to be entered again. The frame holds 320 x 200 values,
  // and renderScreen receives just a pointer, so the buffer must fit the mode.
  ASSERT_TRUE(enterMode(CgaDriver, 1));
  PutPixel(0, 0, 1);
  std::vector<uint32_t> frame(320 * 200);
  renderScreen(frame.data());
  EXPECT_EQ(frame[0], 0x55FFFFu) << "CGAMed shows light cyan for colour 1";
}

// Reading the result resets it to grOk. Code that needs the value twice must store it; enterMode,
// for instance, has already consumed it by the time it returns.
TEST(GraphicsDrivers, ResultIsReadOnce) {
  bootGraphics();
  int driver = 9, mode = 7;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grInvalidMode);
  EXPECT_EQ(GraphResult(), grOk);
}

}  // namespace
