// The headless script runner driving a small stand-in program: keys, typing,
// virtual time, mouse clicks and drags, shots, beeps and the ways a run ends.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/script_host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/speaker/speaker.h"
#include "platform/timer/timer.h"
#include "platform/video/adapter.h"
#include "ui/input.h"

namespace {

class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    hostSetOps(nullptr);
    keyboardClear();
    videoReset(AdapterConfig{});
    mouseInstall(true);
  }
  void TearDown() override {
    hostSetOps(nullptr);
    keyboardClear();
    mouseInstall(false);
  }
  void load(const std::string& text) {
    char error[256] = {};
    ASSERT_TRUE(scriptLoad("t.txt", text.data(), text.size(), error, sizeof error)) << error;
    hostSetOps(&ScriptHost);
  }
};

// The program's way of waiting for a key.
uint16_t waitKey() {
  uint16_t code = 0;
  while (!biosKeyReady(code)) {
  }
  return biosReadKey();
}

uint16_t readButtons() {
  MouseRegs r;
  r.ax = 3;
  int33(r);
  return r.bx;
}

TEST_F(ScriptRun, KeysAndTypedTextArriveOneAtATime) {
  load("# keys\nkey Esc\n\ntype Ab!\nkey Alt+F\nkey 0x4B34\n");
  // Each key with the Shift a US keyboard needs for it, as the shift state reads after it.
  struct Expected { uint16_t code; uint8_t shift; };
  const Expected expected[] = {{0x011B, 0},         {0x1E41, ShiftLeft}, {0x3062, 0},
                               {0x0221, ShiftLeft}, {0x2100, ShiftAlt},  {0x4B34, 0}};
  for (const Expected& e : expected) {
    EXPECT_EQ(waitKey(), e.code);
    EXPECT_EQ(biosShiftState(), e.shift) << std::hex << e.code;
    EXPECT_TRUE(keyboardEmpty()) << "one key a step, so the buffer never overflows";
  }
  EXPECT_EQ(scriptLinesLeft(), 0u);
}

TEST_F(ScriptRun, TheScriptEndingWhileTheProgramWaitsExitsWith250) {
  load("key Enter\n");
  EXPECT_EXIT({
    waitKey();
    waitKey();
  }, ::testing::ExitedWithCode(ScriptEndExitCode), "script ended while the program waits");
}

TEST_F(ScriptRun, ShiftStateAndAltKeysShowAfterTheRead) {
  load("shift down\nkey Tab\nshift up\nkey Alt+X\n");
  EXPECT_EQ(waitKey(), 0x0F09);
  EXPECT_EQ(biosShiftState() & ShiftLeft, ShiftLeft);
  EXPECT_EQ(waitKey(), 0x2D00);
  EXPECT_EQ(biosShiftState(), ShiftAlt);
}

TEST_F(ScriptRun, TicksRunTheProgramAtEachTick) {
  load("ticks 5\nkey Enter\n");
  std::vector<uint32_t> seen;
  uint16_t code = 0;
  while (!biosKeyReady(code)) seen.push_back(biosTicks());
  EXPECT_EQ(biosTicks(), 5u);
  // The program saw every tick from 1 to 5 on its way.
  for (uint32_t t = 1; t <= 5; ++t)
    EXPECT_NE(std::find(seen.begin(), seen.end(), t), seen.end()) << t;
}

TEST_F(ScriptRun, AProgramWaitingOnTheClockAloneSeesTimePass) {
  load("key Enter\n");
  uint32_t start = biosTicks();
  int polls = 0;
  while (biosTicks() - start < 3) ++polls;
  EXPECT_GE(polls, 3 * ScriptSpinPolls - 3);
  EXPECT_EQ(scriptLinesLeft(), 1u) << "clock reads take no script input";
}

TEST_F(ScriptRun, AProgramSpinningAVirtualHourIsStopped) {
  load("key Enter\n");
  EXPECT_EXIT({
    for (;;) biosTicks();
  }, ::testing::ExitedWithCode(ScriptEndExitCode), "virtual hour");
}

// Reading only the clock for a long while, short of an hour, is no hang.
TEST_F(ScriptRun, AProgramBusyForJustUnderAVirtualHourCarriesOn) {
  load("key Enter\n");
  const uint32_t start = biosTicks();
  while (biosTicks() - start < 65500) {
  }
  EXPECT_EQ(waitKey(), 0x1C0D);
}

TEST_F(ScriptRun, ClicksAreSeenOnceAndDragsGetTheirLines) {
  biosSetMode(HwMcga256);
  MouseRegs r;
  r.ax = 0;
  int33(r);
  load("click 100 50\ndown right\nmouse 319 199\nup right\nkey Esc\n");
  // waitEvent: keyboard, then mouse, until a key or a button.
  uint16_t buttons = 0;
  uint16_t code = 0;
  while (!biosKeyReady(code) && (buttons = readButtons()) == 0) {
  }
  EXPECT_EQ(buttons, 1);
  r.ax = 3;
  int33(r);
  EXPECT_EQ(r.cx, 200) << "x on the 640 scale";
  EXPECT_EQ(r.dx, 50);
  EXPECT_EQ(r.bx, 0) << "released once the press was seen";
  // The next wait ends on the held right button; the release wait then reads
  // only the mouse, and the script moves on after a run of such reads.
  while (!biosKeyReady(code) && (buttons = readButtons()) == 0) {
  }
  EXPECT_EQ(buttons, 2);
  int reads = 0;
  while (readButtons() != 0) ++reads;
  EXPECT_GT(reads, 0);
  r.ax = 3;
  int33(r);
  EXPECT_EQ(r.cx, 638);
  EXPECT_EQ(r.dx, 199);
  EXPECT_EQ(waitKey(), 0x011B);
}

bool pngSize(const char* path, png_uint_32& w, png_uint_32& h, std::vector<uint8_t>* rgb) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  w = image.width;
  h = image.height;
  if (rgb) *rgb = std::move(pixels);
  return ok;
}

TEST_F(ScriptRun, ShotsHaveTheResolutionOfTheMode) {
  std::string dir = testing::TempDir();
  struct Case { uint8_t mode; png_uint_32 w, h; };
  const Case cases[] = {
      {HwMcga256, 320, 200}, {HwVga640x480, 640, 480}, {HwEga640x350, 640, 350},
      {HwCga640x2, 640, 200}, {HwCga320x4, 320, 200},
  };
  for (const Case& c : cases) {
    biosSetMode(c.mode);
    std::string path = dir + "/shot_" + std::to_string(::getpid()) + "_" + std::to_string(c.mode) + ".png";
    load("shot " + path + "\nkey Enter\n");
    waitKey();
    png_uint_32 w = 0, h = 0;
    ASSERT_TRUE(pngSize(path.c_str(), w, h, nullptr)) << path;
    EXPECT_EQ(w, c.w) << int(c.mode);
    EXPECT_EQ(h, c.h) << int(c.mode);
    std::remove(path.c_str());
  }
}

TEST_F(ScriptRun, AShotThatCannotBeWrittenStopsTheRunNamingTheLine) {
  load("# first\nshot /nonexistent-dir/x.png\n");
  EXPECT_EXIT(waitKey(), ::testing::ExitedWithCode(1), "t.txt line 2: cannot create");
}

TEST_F(ScriptRun, BadLinesAreReportedWithTheirNumber) {
  char error[256] = {};
  const char text[] = "key Enter\r\n# fine\nkey Esc\npress here\nkey F1\n";
  EXPECT_FALSE(scriptLoad("t.txt", text, sizeof text - 1, error, sizeof error));
  EXPECT_STREQ(error, "t.txt line 4: unknown command: press here");
}

TEST_F(ScriptRun, EachBeepIsReportedOnce) {
  load("key Enter\nkey Esc\n");
  auto beep = [](bool marker) {
    if (marker) speakerBeepMarker();
    speakerTone(800, 170);
    speakerTone(0, 30);
    speakerTone(800, 170);
    speakerTone(0, 0);
  };
  testing::internal::CaptureStderr();
  beep(false);
  waitKey();   // time passes before the next one
  beep(true);
  beep(true);  // right after the previous one: only the marker tells them apart
  speakerTone(440, 20);   // a short click right after a beep adds none
  uint16_t code = 0;
  biosKeyReady(code);   // one key poll between two beeps is enough to tell them apart
  beep(false);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "beep\nbeep\nbeep\nbeep\n");
  EXPECT_GE(timerPeek(), 3u * 340 / 55) << "tones take virtual time";
}

// After quiet, a tone of a tenth of a second or more is a beep; a shorter one
// (a click) is not.
TEST_F(ScriptRun, OnlyATenthOfASecondAfterQuietIsABeep) {
  load("key Enter\nkey Enter\nkey Enter\nkey Enter\n");
  struct Case { int ms; const char* printed; };
  const Case cases[] = {{20, ""}, {99, ""}, {100, "beep\n"}, {170, "beep\n"}};
  for (const Case& c : cases) {
    waitKey();   // input since the last tone: the speaker counts as quiet
    testing::internal::CaptureStderr();
    speakerTone(440, c.ms);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << c.ms << " ms";
  }
}

// The program's own warning beep marks itself, so beeps in a row (a rejected key
// typed several times) each print their line.
TEST_F(ScriptRun, TheProgramsBeepsInARowPrintOneLineEach) {
  load("key Enter\n");
  testing::internal::CaptureStderr();
  ::beep();
  ::beep();
  ::beep();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "beep\nbeep\nbeep\n");
}

}  // namespace
