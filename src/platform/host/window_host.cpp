// The SDL window host: shows the emulated screen in a 4:3 picture, turns the
// host's keyboard and mouse into BIOS keys and driver movement, plays tones,
// and lets an idle program sleep.
//
// Everything happens inside the machine's polls: each poll takes the pending
// SDL events, follows the local clock, presents a frame when the screen or the
// pointer changed (at most 60 a second) and, when no input came, waits for
// events a millisecond while the user is busy and ten once the user is quiet,
// so a polling program costs almost no CPU.
//
// Frames go to the window's own surface, not through a renderer: a frame only
// scales and sends the rows that changed since the last one, so a blinking text
// cursor costs a strip of the window rather than a whole GPU (or, without one,
// software GL) frame.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/display/display.h"
#include "platform/host/host.h"
#include "platform/host/window_audio.h"
#include "platform/host/window_frame.h"
#include "platform/host/window_idle.h"
#include "platform/host/window_keys.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/timer/timer.h"
#include "platform/video/adapter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto FrameInterval = std::chrono::microseconds(16667);
constexpr auto PumpInterval = std::chrono::milliseconds(1);

struct Window {
  SDL_Window* window = nullptr;
  std::vector<uint32_t> frame;     // the screen as it is now
  std::vector<uint32_t> shown;     // the screen as the window shows it
  int shownW = 0, shownH = 0;
  int surfaceW = 0, surfaceH = 0;  // the window surface the picture was last drawn on
  std::vector<uint32_t> line;      // one scaled row, for surfaces of another pixel format
  uint64_t shownChange = ~uint64_t{0};
  PointerView shownPointer;
  bool forceRedraw = true;
  Clock::time_point lastPresent{};
  Clock::time_point lastInput{};
  bool framePending = false;       // the screen changed; its frame waits for the interval
  Clock::time_point lastPump{};
  SDL_Rect picture = {0, 0, 0, 0};   // where the screen lands in the window
  uint8_t insertToggle = 0;
  int timerOnlyPolls = 0;
  bool warpEchoPending = false;
  int warpX = 0, warpY = 0;
  // Local midnight as a wall-clock time, recomputed now and then (DST, new day).
  std::time_t midnight = 0;
  std::time_t midnightCheckedAt = 0;
};

Window win;

bool samePointer(const PointerView& a, const PointerView& b) {
  return a.visible == b.visible && a.x == b.x && a.y == b.y && a.hotX == b.hotX &&
         a.hotY == b.hotY && std::memcmp(a.screenMask, b.screenMask, sizeof a.screenMask) == 0 &&
         std::memcmp(a.cursorMask, b.cursorMask, sizeof a.cursorMask) == 0;
}

// The largest 4:3 rectangle in the window, centred: every mode fills the same
// picture, so 640 x 200 modes get their tall pixels.
void placePictureIn(int w, int h) {
  int pw = w, ph = w * 3 / 4;
  if (ph > h) {
    ph = h;
    pw = h * 4 / 3;
  }
  win.picture = SDL_Rect{(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// The window surface has the window's size, so window coordinates are picture
// coordinates.
void placePicture() {
  int w = 0, h = 0;
  SDL_GetWindowSize(win.window, &w, &h);
  placePictureIn(w, h);
}

void followClock() {
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  if (secs - win.midnightCheckedAt >= 60 || secs < win.midnightCheckedAt) {
    std::tm local{};
    localtime_r(&secs, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    win.midnight = std::mktime(&local);
    win.midnightCheckedAt = secs;
  }
  auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  long long ms = sinceEpoch.count() - static_cast<long long>(win.midnight) * 1000;
  if (ms < 0) ms = 0;
  timerSet(static_cast<uint32_t>(ms * TicksPerDay / 86400000LL));
}

// Scales picture rows rows.first .. rows.end-1 of the screen onto the surface.
// Rows showing the same screen row (most of them, when the picture is taller
// than the screen) are copies of the row above.
void drawRows(SDL_Surface* surface, ScreenSize s, RowSpan rows) {
  const SDL_Rect& pic = win.picture;
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
  const int bytes = surface->format->BytesPerPixel;
  if (!direct) win.line.resize(static_cast<size_t>(pic.w));
  auto* base = static_cast<uint8_t*>(surface->pixels);
  const uint8_t* above = nullptr;
  int aboveRow = -1;
  for (int y = rows.first; y < rows.end; ++y) {
    const int sy = screenRowOf(y, s.height, pic.h);
    uint8_t* out = base + static_cast<ptrdiff_t>(pic.y + y) * surface->pitch + static_cast<ptrdiff_t>(pic.x) * bytes;
    if (sy == aboveRow) {
      std::memcpy(out, above, static_cast<size_t>(pic.w) * static_cast<size_t>(bytes));
    } else {
      const uint32_t* src = win.frame.data() + static_cast<size_t>(sy) * static_cast<size_t>(s.width);
      if (direct) {
        scaleRow(src, s.width, reinterpret_cast<uint32_t*>(out), pic.w);
      } else {
        scaleRow(src, s.width, win.line.data(), pic.w);
        SDL_ConvertPixels(pic.w, 1, SDL_PIXELFORMAT_RGB888, win.line.data(), pic.w * 4,
                          surface->format->format, out, surface->pitch);
      }
    }
    above = out;
    aboveRow = sy;
  }
}

void present(Clock::time_point now) {
  ScreenSize s = displaySize();
  if (s.width <= 0 || s.height <= 0) return;
  size_t pixels = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
  if (win.frame.size() != pixels) win.frame.assign(pixels, 0);
  renderScreen(win.frame.data());
  PointerView p = mousePointerView();
  if (p.visible)
    overlayPointer(win.frame.data(), p.x, p.y, p.hotX, p.hotY, p.screenMask, p.cursorMask);
  // The surface is made anew after a resize; without one the frame is tried
  // again, whole, a frame interval later.
  SDL_Surface* surface = SDL_GetWindowSurface(win.window);
  if (!surface) {
    win.forceRedraw = true;
    win.lastPresent = now;
    return;
  }
  // Only the same screen on the same surface, with the picture where it was
  // drawn, can take a strip; anything else is drawn whole. A window event not
  // yet taken may mean SDL has already made a new surface of the same size
  // (resized and back), which holds nothing yet.
  const SDL_Rect& pic = win.picture;
  const bool whole = win.forceRedraw || SDL_HasEvent(SDL_WINDOWEVENT) ||
                     s.width != win.shownW || s.height != win.shownH ||
                     surface->w != win.surfaceW || surface->h != win.surfaceH ||
                     pic.x < 0 || pic.y < 0 || pic.x + pic.w > surface->w || pic.y + pic.h > surface->h;
  RowSpan rows;
  if (whole) {
    placePictureIn(surface->w, surface->h);
    rows = {0, win.picture.h};
  } else {
    rows = pictureRowsOf(changedRows(win.shown.data(), win.frame.data(), s.width, s.height), s.height,
                         win.picture.h);
  }
  if (rows.first < rows.end && win.picture.w > 0) {
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    drawRows(surface, s, rows);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    int sent = 0;
    if (whole) {
      sent = SDL_UpdateWindowSurface(win.window);
    } else {
      SDL_Rect strip = {win.picture.x, win.picture.y + rows.first, win.picture.w, rows.end - rows.first};
      sent = SDL_UpdateWindowSurfaceRects(win.window, &strip, 1);
    }
    // Rows that did not reach the screen would never be sent again as strips.
    if (sent != 0) {
      win.forceRedraw = true;
      win.lastPresent = now;
      return;
    }
  }
  win.shown.swap(win.frame);
  win.shownW = s.width;
  win.shownH = s.height;
  win.surfaceW = surface->w;
  win.surfaceH = surface->h;
  win.shownChange = videoChangeCount();
  win.shownPointer = p;
  win.forceRedraw = false;
  win.framePending = false;
  win.lastPresent = now;
}

// Presents when something changed and the last frame is old enough.
void maybePresent(Clock::time_point now) {
  bool changed = win.forceRedraw || videoChangeCount() != win.shownChange ||
                 !samePointer(mousePointerView(), win.shownPointer);
  if (!changed) return;
  if (now - win.lastPresent >= FrameInterval) present(now);
  else win.framePending = true;
}

// Window pixels to the driver, through the picture rectangle.
void moveMouseTo(int wx, int wy) {
  if (win.picture.w <= 0 || win.picture.h <= 0) return;
  double fx = (wx - win.picture.x + 0.5) / win.picture.w;
  double fy = (wy - win.picture.y + 0.5) / win.picture.h;
  fx = fx < 0 ? 0 : (fx >= 1 ? 0.999999 : fx);
  fy = fy < 0 ? 0 : (fy >= 1 ? 0.999999 : fy);
  mouseHostMoveToFraction(fx, fy);
}

// The program moved the pointer: put the host's pointer there too, so the next
// movement starts from where the program put it.
void followWarp() {
  double fx = 0, fy = 0;
  if (!mouseTakeWarp(fx, fy)) return;
  if (!(SDL_GetWindowFlags(win.window) & SDL_WINDOW_MOUSE_FOCUS)) return;
  placePicture();
  int wx = win.picture.x + static_cast<int>(fx * win.picture.w);
  int wy = win.picture.y + static_cast<int>(fy * win.picture.h);
  // Movement that happened before the program set the position belongs to the
  // old position; applied now it would make the pointer jump.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  SDL_WarpMouseInWindow(win.window, wx, wy);
  // The warp comes back as a motion event; the driver already holds the exact
  // position, which the round trip through window pixels could shift.
  win.warpEchoPending = true;
  win.warpX = wx;
  win.warpY = wy;
}

uint16_t buttonsOf(uint32_t state) {
  uint16_t b = 0;
  if (state & SDL_BUTTON_LMASK) b |= 1;
  if (state & SDL_BUTTON_RMASK) b |= 2;
  if (state & SDL_BUTTON_MMASK) b |= 4;
  return b;
}

uint8_t shiftState(uint16_t mods) {
  return static_cast<uint8_t>(windowShiftOfMods(mods) | win.insertToggle);
}

// Returns true for events that are input to the program.
bool handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      hostQuitProgram(0);
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) hostQuitProgram(0);
      win.forceRedraw = true;
      placePicture();   // a resize moves the picture before the next frame
      // Keys held while the window loses the focus are released elsewhere; a
      // Ctrl or Alt left standing would change every later key.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        keyboardSetShiftState(shiftState(static_cast<uint16_t>(SDL_GetModState())));
      return false;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      if (k.scancode == SDL_SCANCODE_INSERT && !e.key.repeat) win.insertToggle ^= ShiftInsert;
      uint8_t shift = shiftState(k.mod);
      keyboardSetShiftState(shift);
      int key = windowKeyOfScancode(k.scancode);
      uint16_t code = key ? biosKeyCode(key, shift) : 0;
      if (code) keyboardPushWithShift(code, shift);
      return true;
    }
    case SDL_KEYUP:
      keyboardSetShiftState(shiftState(e.key.keysym.mod));
      return true;
    case SDL_MOUSEMOTION: {
      if (win.warpEchoPending && e.motion.x == win.warpX && e.motion.y == win.warpY) {
        win.warpEchoPending = false;
        return false;
      }
      win.warpEchoPending = false;
      int x = e.motion.x, y = e.motion.y;
      moveMouseTo(x, y);
      mouseHostButtons(buttonsOf(e.motion.state));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int x = e.button.x, y = e.button.y;
      moveMouseTo(x, y);
      // The event's own button, not SDL's current state: a press and its
      // release taken in one batch must still show the press.
      uint16_t bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2
                   : e.button.button == SDL_BUTTON_MIDDLE ? 4 : 0;
      uint16_t b = mouseHostButtonState();
      mouseHostButtons(static_cast<uint16_t>(e.type == SDL_MOUSEBUTTONDOWN ? (b | bit) : (b & ~bit)));
      return true;
    }
    default:
      return false;
  }
}

bool pumpEvents() {
  bool input = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) input |= handle(e);
  return input;
}

// Sleeps until an event arrives or a short while has passed (windowIdleTimeoutMs).
bool idleWait(Clock::time_point now) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  const auto sinceInput = duration_cast<milliseconds>(now - win.lastInput).count();
  const auto untilFrame = duration_cast<milliseconds>(win.lastPresent + FrameInterval - now).count();
  int timeout = windowIdleTimeoutMs(sinceInput, win.framePending, untilFrame);
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, timeout)) return false;
  bool input = handle(e);
  return pumpEvents() || input;
}

bool windowStart() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "vantoly: no display available (%s); set VANTOLY_SCRIPT to run without one\n",
                 SDL_GetError());
    return false;
  }
  // A driver that draws nowhere is only acceptable when asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!asked && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    std::fprintf(stderr, "vantoly: no display available; set VANTOLY_SCRIPT to run without one\n");
    SDL_Quit();
    return false;
  }
  // On X11 the window surface is shared memory the server shows as it is, so
  // a strip sent costs only the strip. SDL would otherwise put the surface on
  // a GL texture and redraw the whole window for every strip, which on a
  // software GL costs milliseconds a frame. The off-screen driver keeps its
  // surface in memory anyway; other systems keep SDL's choice.
  if (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "offscreen") == 0))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int w = 960, h = 720;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    while ((w > usable.w * 9 / 10 || h > usable.h * 9 / 10) && w > 320) {
      w -= 64;
      h -= 48;
    }
  }
  win = Window{};
  win.window = SDL_CreateWindow("PCX 'Vantoly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE);
  if (!win.window || !SDL_GetWindowSurface(win.window)) {
    std::fprintf(stderr, "vantoly: cannot open the window (%s)\n", SDL_GetError());
    if (win.window) SDL_DestroyWindow(win.window);
    win.window = nullptr;
    SDL_Quit();
    return false;
  }
  SDL_StopTextInput();
  // The emulated pointer is the pointer; the host's own would only hide it.
  if (mouseInstalled()) SDL_ShowCursor(SDL_DISABLE);
  placePicture();
  keyboardSetShiftState(shiftState(static_cast<uint16_t>(SDL_GetModState())));
  followClock();
  win.lastInput = Clock::now();
  return true;
}

void windowPoll(PollKind kind) {
  Clock::time_point now = Clock::now();
  // Taking events costs a round trip to the display server; a program that
  // polls in a busy loop gets them once a millisecond, which no user notices.
  followWarp();
  bool input = false;
  if (now - win.lastPump >= PumpInterval) {
    input = pumpEvents();
    win.lastPump = now;
  }
  followClock();
  if (input) win.lastInput = now;
  maybePresent(now);
  if (input) {
    win.timerOnlyPolls = 0;
    return;
  }
  // Sleep only where the program is waiting: an empty keyboard, a mouse read,
  // or a run of clock reads with nothing else in between.
  bool waiting = false;
  if (kind == PollKind::Timer) {
    waiting = ++win.timerOnlyPolls >= 64;
  } else {
    win.timerOnlyPolls = 0;
    waiting = kind == PollKind::Mouse || keyboardEmpty();
  }
  if (!waiting) return;
  win.timerOnlyPolls = 0;
  if (idleWait(now)) win.lastInput = Clock::now();
  win.lastPump = Clock::now();
  followWarp();
  followClock();
  maybePresent(win.lastPump);
}

void windowTone(int hz, int ms) {
  // The program waits while the speaker sounds; the window stays alive meanwhile.
  // The audio device opens with the first tone, so a program that never beeps
  // never touches the sound system.
  windowAudioOpen();
  windowAudioQueue(hz, ms);
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    pumpEvents();
    maybePresent(Clock::now());
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    SDL_Delay(static_cast<Uint32>(left > 5 ? 5 : (left > 0 ? left : 0)));
  }
  followClock();
}

void windowBeepMarker() {}

void windowStop() {
  windowAudioClose();
  if (win.window) SDL_DestroyWindow(win.window);
  win.window = nullptr;
  SDL_Quit();
}

}  // namespace

const HostOps WindowHost = {"window", windowStart, windowPoll, windowTone, windowBeepMarker, windowStop};
