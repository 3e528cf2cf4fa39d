// The window host on SDL's off-screen video driver: host keyboard and mouse
// events reach the BIOS and the driver, and closing the window quits with 0.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <vector>

#ifdef VANTOLY_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/video/adapter.h"

namespace {

class WindowHostRun : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    hostSetOps(nullptr);
    keyboardClear();
    videoReset(AdapterConfig{});
    biosSetMode(HwVga640x480);
    mouseInstall(true);
#ifdef VANTOLY_SANITIZE
    // The system libraries under SDL keep some blocks for good; they are not
    // the program's to free. Leak checking pauses while SDL runs.
    __lsan_disable();
#endif
    bool started = hostStartWith(&WindowHost);
    if (!started) GTEST_SKIP() << "no off-screen video driver";
    MouseRegs r;
    int33(r);   // reset
  }
  void TearDown() override {
    hostStop();
#ifdef VANTOLY_SANITIZE
    __lsan_enable();
#endif
    mouseInstall(false);
    keyboardClear();
    unsetenv("SDL_VIDEODRIVER");
  }
};

void pushKey(SDL_Scancode code, uint16_t mods, bool down = true) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mods;
  SDL_PushEvent(&e);
}

void pushButton(bool down, uint8_t button, int x, int y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The program polls until the key arrives; a bounded number of polls, each
// waiting at most a few milliseconds for events.
bool keyArrives(uint16_t& code) {
  for (int i = 0; i < 500; ++i)
    if (biosKeyReady(code)) return true;
  return false;
}

TEST_F(WindowHostRun, KeysArriveWithTheShiftStateTheyWerePressedWith) {
  struct Case { SDL_Scancode key; uint16_t mods; uint16_t code; uint8_t shiftAfterRead; };
  const Case cases[] = {
      {SDL_SCANCODE_F, KMOD_LALT, 0x2100, ShiftAlt},
      {SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41, ShiftLeft},
      {SDL_SCANCODE_X, KMOD_LCTRL | KMOD_LALT, 0x2D00, ShiftCtrl | ShiftAlt},
      {SDL_SCANCODE_KP_4, KMOD_NUM, 0x4B34, ShiftNum},
      {SDL_SCANCODE_PAGEDOWN, KMOD_RCTRL, 0x7600, ShiftCtrl},
  };
  for (const Case& c : cases) {
    pushKey(c.key, c.mods);
    pushKey(c.key, 0, false);   // released before the program looks
    uint16_t code = 0;
    ASSERT_TRUE(keyArrives(code));
    EXPECT_EQ(biosReadKey(), c.code);
    EXPECT_EQ(biosShiftState(), c.shiftAfterRead);
  }
  // Modifiers alone bring no key; Insert toggles its shift bit.
  pushKey(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  pushKey(SDL_SCANCODE_INSERT, 0);
  uint16_t code = 0;
  ASSERT_TRUE(keyArrives(code));
  EXPECT_EQ(biosReadKey(), 0x5200);
  EXPECT_EQ(biosShiftState() & ShiftInsert, ShiftInsert);
}

TEST_F(WindowHostRun, AQuickClickIsSeenByTheNextRead) {
  pushButton(true, SDL_BUTTON_LEFT, 0, 0);
  pushButton(false, SDL_BUTTON_LEFT, 0, 0);
  uint16_t seen = 0;
  for (int i = 0; i < 500 && !seen; ++i) {
    MouseRegs r;
    r.ax = 3;
    int33(r);
    seen = r.bx;
  }
  EXPECT_EQ(seen, 1);
  MouseRegs r;
  r.ax = 3;
  int33(r);
  EXPECT_EQ(r.bx, 0);
}

void pushMotion(int x, int y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

// Lets the host take its events: a few mouse reads, each a poll.
void pollMouse(int times = 20) {
  for (int i = 0; i < times; ++i) {
    MouseRegs r;
    r.ax = 3;
    int33(r);
  }
}

SDL_Window* hostWindow() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// The screen is shown as the largest centred 4:3 picture; the pointer follows the
// picture, not the window, so black side bars map to the screen's edges.
TEST_F(WindowHostRun, MouseFollowsTheFourByThreePicture) {
  SDL_Window* w = hostWindow();
  ASSERT_NE(w, nullptr);
  struct Case { int windowW, windowH, x, y, driverX, driverY; };
  const Case cases[] = {
      {960, 720, 0, 0, 0, 0},       {960, 720, 959, 719, 639, 479}, {960, 720, 480, 360, 320, 240},
      {1280, 720, 160, 0, 0, 0},    {1280, 720, 40, 700, 0, 467},   {1280, 720, 1120, 719, 639, 479},
      {1280, 720, 640, 360, 320, 240}, {960, 1000, 480, 140, 320, 0}, {960, 1000, 480, 859, 320, 479},
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(w, c.windowW, c.windowH);
    pollMouse();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww != c.windowW || wh != c.windowH) GTEST_SKIP() << "the video driver does not resize windows";
    pushMotion(c.x, c.y);
    pollMouse();
    int x = -1, y = -1;
    mouseDriverPosition(x, y);
    EXPECT_EQ(x, c.driverX) << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y;
    EXPECT_EQ(y, c.driverY) << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y;
  }
}

// Polls as a waiting program does for a while, long enough for a frame.
void pollFor(int ms) {
  const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(ms);
  while (SDL_GetTicks() < end) pollMouse(1);
}

std::vector<uint32_t> windowPixels(SDL_Window* w) {
  SDL_Surface* s = SDL_GetWindowSurface(w);
  if (!s || s->format->BytesPerPixel != 4) return {};
  std::vector<uint32_t> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

// A frame after a small change draws only the rows that changed; whatever it
// draws must be what a whole frame shows: a changed screen row, the pointer
// moving away (no trail left) and the pointer hidden again.
TEST_F(WindowHostRun, ChangedRowsShowAsAWholeFrameWould) {
  SDL_Window* w = hostWindow();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 1000, 700);   // a picture smaller than the window, off its corner
  pollFor(60);
  auto wholeFrame = [&] {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    pollFor(60);
    return windowPixels(w);
  };
  const std::vector<uint32_t> blank = wholeFrame();
  ASSERT_FALSE(blank.empty()) << "no 32-bit window surface";
  struct Step { const char* what; void (*act)(); };
  const Step steps[] = {
      {"a row of the screen", [] {
         for (int p = 0; p < 4; ++p) planeMemory(p)[123 * 80 + 17] = 0xF0;
         videoMarkChanged();
       }},
      {"the pointer shown", [] {
         MouseRegs r;
         r.ax = 1;
         int33(r);
       }},
      {"the pointer moved", [] { pushMotion(700, 500); }},
      {"the pointer moved back", [] { pushMotion(300, 100); }},
      {"the pointer hidden", [] {
         MouseRegs r;
         r.ax = 2;
         int33(r);
       }},
  };
  std::vector<uint32_t> before = blank;
  for (const Step& step : steps) {
    step.act();
    pollFor(60);
    const std::vector<uint32_t> strip = windowPixels(w);
    EXPECT_NE(strip, before) << step.what << ": nothing was drawn";
    EXPECT_EQ(strip, wholeFrame()) << step.what;
    before = strip;
  }
}

TEST_F(WindowHostRun, ClosingTheWindowQuitsWithZero) {
  // SDL runs threads; the death test must start afresh rather than fork them.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT({
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    uint16_t code = 0;
    for (int i = 0; i < 500; ++i) biosKeyReady(code);
    std::exit(3);
  }, ::testing::ExitedWithCode(0), "");
}

}  // namespace
