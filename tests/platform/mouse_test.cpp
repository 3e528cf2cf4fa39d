// The mouse driver: presence through the vector, reset, the show/hide counter,
// the 640-point scale of the 320-pixel modes, positions, shapes and clicks.
#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "platform/host/host.h"
#include "platform/mouse/mouse.h"
#include "platform/mouse/mouse_arrow.h"
#include "platform/video/adapter.h"

namespace {

// Works the mouse driver from both ends: as a program does, through int33 register calls, and as
// the host window does, through the mouseHost functions, comparing what one end sets with what the
// other reads. Every call starts from a fresh register block, so positions, button state and
// shapes carry over only inside the driver. The fixture installs the driver before each test and
// removes it afterwards. Tests that depend on a screen size set the mode first and then issue
// function 0, because the reset takes its centre and range from that mode.
MouseRegs call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
               const uint16_t* shape = nullptr) {
  MouseRegs r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  r.shape = shape;
  int33(r);
  return r;
}

class MouseDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    hostSetOps(nullptr);
    videoReset(AdapterConfig{});
    mouseInstall(true);
  }
  void TearDown() override { mouseInstall(false); }
};

TEST_F(MouseDriver, PresenceShowsInTheInterruptVector) {
  const uint8_t* entry = dosGetVector(0x33);
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(entry[0], 0xCF) << "a vector pointing at IRET means no driver";
  EXPECT_EQ(call(0).ax, 0xFFFF);
  mouseInstall(false);
  EXPECT_EQ(dosGetVector(0x33), nullptr);
  EXPECT_FALSE(mouseInstalled());
  // call hands in ax 0 and bx 0, so an int33 that leaves the registers alone gives the answers
  // expected here; a present driver would put 0xFFFF in ax.
  MouseRegs r = call(0);
  EXPECT_EQ(r.ax, 0);
  mouseHostButtons(1);
  EXPECT_EQ(call(3).bx, 0) << "without a driver nothing reads back";
  EXPECT_FALSE(mousePointerView().visible);
}

TEST_F(MouseDriver, ShowAndHideCountLikeTheDriver) {
  biosSetMode(HwVga640x480);
  call(0);
  // Each step: function, then whether the pointer shows.
  struct Step { uint16_t fn; bool visible; };
  // Counting from -1 after the reset, with the pointer shown at 0, the steps run 0, 0, -1, -2, -1,
  // 0, -1, 0. The second show must not reach 1, or the first hide would leave the pointer visible.
  const Step steps[] = {
      {1, true},  {1, true},    // show does not climb above "shown"
      {2, false}, {2, false},   // two hides need two shows
      {1, false}, {1, true},
      {0, false},               // reset hides it again
      {1, true},
  };
  for (const Step& s : steps) {
    call(s.fn);
    EXPECT_EQ(mousePointerView().visible, s.visible) << "after function " << s.fn;
  }
}

TEST_F(MouseDriver, ThreeHundredTwentyPixelModesReportTheSixHundredFortyScale) {
  struct Case { uint8_t mode; int screenX, screenY; uint16_t cx, dx; int maxX, maxY; };
  // In the 320-pixel modes x doubles on its way to the program, so 319 reads as 638 although the
  // range ends at 639. y is never scaled.
  const Case cases[] = {
      {HwMcga256, 319, 199, 638, 199, 639, 199},
      {HwCga320x4, 160, 100, 320, 100, 639, 199},
      {HwEga320x16, 0, 0, 0, 0, 639, 199},
      {HwCga640x2, 639, 199, 639, 199, 639, 199},
      {HwEga640x350, 320, 349, 320, 349, 639, 349},
      {HwVga640x480, 700, 900, 639, 479, 639, 479},   // clamped to the screen
      {HwMono640x480, 5, 5, 5, 5, 639, 479},
  };
  for (const Case& c : cases) {
    biosSetMode(c.mode);
    call(0);
    int maxX = 0, maxY = 0;
    mouseDriverRange(maxX, maxY);
    EXPECT_EQ(maxX, c.maxX) << int(c.mode);
    EXPECT_EQ(maxY, c.maxY) << int(c.mode);
    mouseHostMove(c.screenX, c.screenY);
    MouseRegs r = call(3);
    EXPECT_EQ(r.cx, c.cx) << int(c.mode);
    EXPECT_EQ(r.dx, c.dx) << int(c.mode);
  }
  // The program's set position comes back exactly, also odd driver points.
  biosSetMode(HwMcga256);
  call(0);
  call(4, 0, 320, 100);
  EXPECT_EQ(mousePointerView().x, 160);
  // 99 would come back as 98 if the driver kept the screen pixel, 49, and doubled it on reading.
  call(4, 0, 99, 99);
  MouseRegs r = call(3);
  EXPECT_EQ(r.cx, 99);
  EXPECT_EQ(r.dx, 99);
  // -5 travels as 65531 and has to be taken as signed, or it would clamp to 639 instead of 0.
  call(4, 0, static_cast<uint16_t>(-5), 5000);
  r = call(3);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 199);
  // The window hands positions as fractions; the driver keeps full resolution.
  mouseHostMoveToFraction(0.9999, 0.5);
  EXPECT_EQ(call(3).cx, 639);
}

TEST_F(MouseDriver, ResetCentresAndAskedPositionsAreHandedToTheHost) {
  biosSetMode(HwVga640x480);
  MouseRegs r = call(0);
  EXPECT_EQ(r.bx, 3);
  r = call(3);
  EXPECT_EQ(r.cx, 320);
  EXPECT_EQ(r.dx, 240);
  double fx = 0, fy = 0;
  // A pending warp is handed over once. The first take carries the centring done by the reset, the
  // second finds nothing, and function 4 then queues a new one.
  ASSERT_TRUE(mouseTakeWarp(fx, fy));
  EXPECT_FALSE(mouseTakeWarp(fx, fy));
  call(4, 0, 99, 99);
  ASSERT_TRUE(mouseTakeWarp(fx, fy));
  // The fraction points at the middle of the driver point, (99 + 0.5) / 640, so converting it back
  // cannot round down to 98.
  EXPECT_NEAR(fx * 640, 99.5, 1e-9);
  EXPECT_NEAR(fy * 480, 99.5, 1e-9);
}

TEST_F(MouseDriver, AModeSetChangesTheRangeWithoutAnotherReset) {
  biosSetMode(HwVga640x480);
  call(0);
  // y 450 is valid in 480 rows but not in the 200 rows of the next mode, so the mode set alone has
  // to bring the position into range.
  mouseHostMove(600, 450);
  biosSetMode(HwMcga256);
  MouseRegs r = call(3);
  EXPECT_LE(r.cx, 639);
  EXPECT_LE(r.dx, 199);
  EXPECT_FALSE(mousePointerView().visible);
}

TEST_F(MouseDriver, AClickShorterThanTheGapBetweenReadsIsSeenOnce) {
  biosSetMode(HwVga640x480);
  call(0);
  mouseHostButtons(1);
  mouseHostButtons(0);
  EXPECT_EQ(call(3).bx, 1);
  EXPECT_EQ(call(3).bx, 0);
  mouseHostButtons(2);   // held: reads keep seeing it
  EXPECT_EQ(call(3).bx, 2);
  EXPECT_EQ(call(3).bx, 2);
  // Button 2 has already been reported, while 4 is pressed and released between two reads. The
  // next read therefore gives 4 alone, not 6.
  mouseHostButtons(2 | 4);
  mouseHostButtons(0);
  EXPECT_EQ(call(3).bx, 4) << "only the unseen press is held";
  EXPECT_EQ(call(3).bx, 0);
}

TEST_F(MouseDriver, ShapesAndTheDefaultArrow) {
  biosSetMode(HwVga640x480);
  call(0);
  PointerView v = mousePointerView();
  EXPECT_EQ(v.hotX, 0);
  EXPECT_EQ(v.hotY, 0);
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(v.screenMask[row], DefaultArrowScreenMask[row]);
    // A pixel is the screen ANDed with the screen mask, then XORed with the cursor mask, so a bit
    // set in both inverts what lies beneath.
    EXPECT_EQ(v.cursorMask[row], DefaultArrowCursorMask[row]);
    // White pixels must not also keep the screen, which would invert it.
    EXPECT_EQ(DefaultArrowCursorMask[row] & DefaultArrowScreenMask[row], 0) << row;
  }
  EXPECT_EQ(DefaultArrowScreenMask[0] & 0x8000, 0) << "the tip is drawn at the hot spot";
  int body = 0;
  for (uint16_t m : DefaultArrowCursorMask) body += __builtin_popcount(m);
  EXPECT_GT(body, 30);

  uint16_t shape[32];
  // Words 0 to 15 are the screen mask and 16 to 31 the cursor mask. Word 3 is 0x3333, and word 31,
  // the last cursor row, is 0x1111 * 15 = 0xFFFF.
  for (int i = 0; i < 32; ++i) shape[i] = static_cast<uint16_t>(0x1111 * (i % 16));
  call(9, static_cast<uint16_t>(-1), static_cast<uint16_t>(-1), 0, shape);
  v = mousePointerView();
  EXPECT_EQ(v.hotX, -1);
  EXPECT_EQ(v.hotY, -1);
  EXPECT_EQ(v.screenMask[3], 0x3333);
  EXPECT_EQ(v.cursorMask[15], 0xFFFF);
  call(0);
  EXPECT_EQ(mousePointerView().screenMask[3], DefaultArrowScreenMask[3]) << "reset restores the arrow";
}

}  // namespace
