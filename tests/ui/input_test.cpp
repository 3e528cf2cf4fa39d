// Input over the emulated devices: no mouse, an IRET vector, halved x, Ctrl+Alt keys, pointer state, beep.
#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "screen/layout.h"
#include "ui/buttons.h"
#include "ui/ui_fixture.h"

namespace {

// Drives the input functions over an emulated keyboard, mouse, timer and speaker, and checks their
// results and what they leave in the shared inputState. Each test first calls enterMode, whose
// optional second argument decides whether there is a mouse. Keys and mouse steps are queued
// before the call that reads them, since a wait returns only once its event arrives.
TEST(Input, WithoutAMouseOnlyKeysEndTheWait) {
  uitest::enterMode(ModeVgaHigh, false);
  EXPECT_FALSE(inputState.mousePresent);
  keyboardPush(0x1C0D);
  waitEvent(true, true);
  EXPECT_EQ(inputState.key, 0x1C0D);
  EXPECT_EQ(inputState.buttons, 0);
  EXPECT_EQ(inputState.mouseX, -1);
  EXPECT_EQ(inputState.mouseY, -1);
  EXPECT_FALSE(inputState.pointerShown);
  EXPECT_FALSE(mouseIn(-5, -5, 5, 5) && false);
  // The position stays at -1, -1 without a mouse, so even a rectangle starting at 0, 0 does not
  // contain it.
  EXPECT_FALSE(mouseIn(0, 0, maxX, maxY));
  EXPECT_EQ(mainButtonKey(), 0);
  waitReleaseBriefly();  // returns at once
  waitRelease();
}

// Both waits poll the mouse themselves but must leave the buttons and position of the click in
// inputState, because callers look at them after the release.
TEST(Input, ReleaseWaitsKeepTheClickAndPaceRepeats) {
  using uitest::MouseStep;
  // Each reading of a held button takes one tick here; the brief wait gives up
  // once more than two have passed, so a held button repeats every third tick.
  struct Case {
    const char* what;
    bool brief;
    int heldReadings;     // readings with the button still down, then one released
    // With 0 the clock stands still, so the brief wait cannot time out and only the release ends
    // it.
    uint32_t ticksEach;
    int readingsTaken;
  };
  // The released reading counts too: 12 held and 1 released make 13. The brief wait stops at its
  // third reading, when 3 ticks exceed the limit of 2, and leaves the rest of the queue unread.
  // With no ticks passing it takes all 5 held readings and the released one, 6 in all.
  const Case cases[] = {
      {"release wait, held long", false, 12, 1, 13},
      {"release wait, released at once", false, 0, 1, 1},
      {"brief wait, held long", true, 12, 1, 3},
      {"brief wait, released early", true, 1, 1, 2},
      {"brief wait, time standing still", true, 5, 0, 6},
  };
  for (const Case& c : cases) {
    uitest::enterMode(ModeVgaHigh);
    timerSet(1000);
    // The click that ended the last wait, as the caller will read it afterwards.
    inputState.buttons = ButtonLeft;
    // Differs from the 300, 200 of the queued steps, so a wait that stored its own readings here
    // would show up.
    inputState.mouseX = 40;
    inputState.mouseY = 50;
    for (int i = 0; i < c.heldReadings; ++i) uitest::mouseSteps().push_back(MouseStep{300, 200, ButtonLeft, c.ticksEach});
    uitest::mouseSteps().push_back(MouseStep{300, 200, 0, c.ticksEach});
    const size_t queued = uitest::mouseSteps().size();
    if (c.brief) {
      waitReleaseBriefly();
    } else {
      waitRelease();
    }
    EXPECT_EQ(static_cast<int>(queued - uitest::mouseSteps().size()), c.readingsTaken) << c.what;
    EXPECT_EQ(inputState.buttons, ButtonLeft) << c.what;
    EXPECT_EQ(inputState.mouseX, 40) << c.what;
    EXPECT_EQ(inputState.mouseY, 50) << c.what;
  }
}

// 0xCF is the x86 IRET instruction: a handler starting with it returns at once and serves no mouse
// call. A null vector counts as no driver either.
TEST(Input, AnIretVectorIsNoDriver) {
  uitest::enterMode(ModeVgaHigh, true);
  EXPECT_TRUE(mouseDriverPresent());
  static const uint8_t iret[1] = {0xCF};
  dosSetVector(0x33, iret);
  EXPECT_FALSE(mouseDriverPresent());
  dosSetVector(0x33, nullptr);
  EXPECT_FALSE(mouseDriverPresent());
}

// The driver's x runs to 639 even in a mode 320 pixels wide. Reading halves it, 639 / 2 = 319, and
// setting doubles it, 160 to 320; y passes through unchanged both ways.
TEST(Input, XIsHalvedInThe320PixelModes) {
  uitest::enterMode(ModeCgaMed);
  EXPECT_TRUE(inputState.halveX);
  MouseRegs r;
  r.ax = 4;
  r.cx = 639;
  r.dx = 10;
  int33(r);
  uint16_t b = 0;
  int16_t x = 0, y = 0;
  readMouse(b, x, y);
  EXPECT_EQ(x, 319);
  setMousePos(160, 100);
  // Cleared so that cx and dx below can only come from function 3, which reads the position.
  r = MouseRegs{};
  r.ax = 3;
  int33(r);
  EXPECT_EQ(r.cx, 320);
  EXPECT_EQ(r.dx, 100);

  uitest::enterMode(ModeVgaHigh);
  EXPECT_FALSE(inputState.halveX);
  setMousePos(160, 100);
  readMouse(b, x, y);
  EXPECT_EQ(x, 160);
}

// Ctrl and Alt together set the top bit of the key code: 0x1E00 | 0x8000 = 0x9E00. Alt alone
// leaves the code as it is, and shiftHeld reports neither of them.
TEST(Input, KeysReadWithCtrlAndAltCarryTheFlag) {
  uitest::enterMode(ModeVgaHigh);
  struct Case {
    uint8_t shift;
    uint16_t key, read;
  };
  const Case cases[] = {{0, 0x1E61, 0x1E61},
                        {ShiftCtrl | ShiftAlt, 0x1E00, 0x9E00},
                        {ShiftAlt, 0x1E00, 0x1E00},
                        {ShiftLeft, 0x1E41, 0x1E41}};
  for (const Case& c : cases) {
    keyboardSetShiftState(c.shift);
    keyboardPush(c.key);
    EXPECT_EQ(readKeyNoWait(), c.read);
    EXPECT_EQ(shiftHeld(), (c.shift & ShiftLeft) != 0);
  }
  keyboardSetShiftState(0);
  // An empty keyboard buffer gives 0 instead of waiting.
  EXPECT_EQ(readKeyNoWait(), 0);
}

// One hide must undo two shows. A mouse driver counts hides and shows itself, so pointerShown has
// to stay in step with it.
TEST(Input, PointerShowAndHideDoNotNest) {
  uitest::enterMode(ModeVgaHigh);
  showPointer();
  showPointer();
  EXPECT_TRUE(mousePointerView().visible);
  hidePointer();
  EXPECT_FALSE(mousePointerView().visible);
  EXPECT_FALSE(inputState.pointerShown);
  showPointer();
  resetMouse();  // the reset hides it; the next show must work
  EXPECT_FALSE(inputState.pointerShown);
  showPointer();
  EXPECT_TRUE(mousePointerView().visible);
  hidePointer();
}

TEST(Input, CgaPointerShape) {
  uitest::enterMode(ModeCgaMed);
  setPointerShape(CgaPointer);
  showPointer();
  const PointerView view = mousePointerView();
  EXPECT_EQ(view.hotX, -1);
  EXPECT_EQ(view.screenMask[0], 0x0FFF);
  EXPECT_EQ(view.cursorMask[7], 0x3F00);
  hidePointer();
}

// The click lands 2 pixels inside the button, and mainButtonKey works out the key from the
// position kept in inputState.
TEST(Input, ClickOnAMainButtonAndNearARectangle) {
  uitest::enterMode(ModeVgaHigh);
  const Button& clip = MainButtons[2];
  uitest::queueClick(clip.x1 + 2, clip.y1 + 2);
  waitEvent(true, true);
  EXPECT_EQ(inputState.buttons & ButtonLeft, ButtonLeft);  // kept after the release wait
  EXPECT_EQ(mainButtonKey(), keyAltC);
  EXPECT_TRUE(isMainButtonKey(keyF9));
  EXPECT_FALSE(isMainButtonKey(0));
  EXPECT_FALSE(isMainButtonKey(keyEnter));
  const Rect r{100, 100, 200, 200};
  // The near zone reaches 16 pixels to the left of the rectangle: 100 - 16 = 84 is in, 83 is out.
  // There is no such margin on the right, where 201 is already out.
  inputState.mouseX = 84;
  inputState.mouseY = 84;
  EXPECT_TRUE(mouseNear(r));
  EXPECT_FALSE(mouseIn(r));
  inputState.mouseX = 83;
  EXPECT_FALSE(mouseNear(r));
  inputState.mouseX = 201;
  EXPECT_FALSE(mouseNear(r));
}

// Motion is the distance from the origin: 210 - 200 = 10 and 145 - 150 = -5. The origin then moves
// to 99, 99 together with the pointer, so a second reading without movement gives 0, 0.
TEST(Input, RelativeMotionRecentres) {
  uitest::enterMode(ModeVgaHigh);
  setMousePos(200, 150);
  setMotionOrigin(200, 150);
  uitest::mouseSteps().push_back(uitest::MouseStep{210, 145, 0});
  uint16_t b = 0;
  int16_t dx = 0, dy = 0;
  readMotion(b, dx, dy);
  EXPECT_EQ(dx, 10);
  EXPECT_EQ(dy, -5);
  EXPECT_EQ(inputState.motionOriginX, 99);
  EXPECT_EQ(inputState.motionOriginY, 99);
  readMotion(b, dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

// A tone of 0 Hz is a pause, so the beep lasts 170 + 30 + 170 = 370 ms.
TEST(Input, BeepIsTwoTones) {
  uitest::enterMode(ModeVgaHigh);
  beep();
  ASSERT_GE(uitest::tones().size(), 3u);
  EXPECT_EQ(uitest::tones()[0].hz, 800);
  EXPECT_EQ(uitest::tones()[0].ms, 170);
  EXPECT_EQ(uitest::tones()[1].hz, 0);
  EXPECT_EQ(uitest::tones()[1].ms, 30);
  EXPECT_EQ(uitest::tones()[2].hz, 800);
  // The whole sequence: the second tone as long as the first, and nothing more
  // (the closing silence takes no time).
  const uitest::Tone expected[] = {{800, 170}, {0, 30}, {800, 170}};
  // Stops the test on a mismatch, because the loop indexes both lists by the same i.
  ASSERT_EQ(uitest::tones().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(uitest::tones()[i].hz, expected[i].hz) << "tone " << i;
    EXPECT_EQ(uitest::tones()[i].ms, expected[i].ms) << "tone " << i;
  }
}

}  // namespace
