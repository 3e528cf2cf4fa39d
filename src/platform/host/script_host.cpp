// The headless host: input from a script, virtual time, PNG screenshots.
//
// The program runs until it polls for input with none pending; then the next
// line (or one step of a type/ticks line) runs. A keyboard poll with an empty
// buffer is such a point. A program that only reads the mouse (a drag, a wait
// for release) gets the next line after ScriptSpinPolls reads in a row; any
// other ScriptSpinPolls polls without a step let one tick pass, so loops that
// wait on the clock end.
#include "platform/host/script_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/display.h"
#include "platform/host/host.h"
#include "platform/host/png_writer.h"
#include "platform/host/script_parse.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/timer/timer.h"

namespace {

struct Line {
  int number = 0;
  ScriptCommand command;
};

struct Runner {
  std::vector<Line> lines;
  size_t next = 0;
  size_t typed = 0;          // characters of the current type line already sent
  bool typing = false;
  uint32_t ticksLeft = 0;
  int mouseSpin = 0;
  int otherSpin = 0;
  uint32_t spinTicks = 0;    // ticks let pass since the last step
  uint64_t toneMs = 0;       // milliseconds of tones, turned into ticks
  uint64_t toneTicks = 0;    // ticks already advanced for them
  uint64_t clockMs = 0;      // virtual milliseconds, for telling beeps apart
  uint64_t lastToneEnd = 0;
  bool anyTone = false;
  bool markerPending = false;
  bool inputSinceTone = false;   // the program took input since the last tone
  bool cutShort = false;         // the run ended for the script, not by the program
  char name[256] = {};
  std::vector<uint32_t> frame;
};

Runner run;

constexpr double MsPerTick = 86400000.0 / TicksPerDay;

[[noreturn]] void stopRun(int code, const char* reason) {
  run.cutShort = true;
  std::fprintf(stderr, "vantoly: %s\n", reason);
  hostQuitProgram(code);
}

void passTicks(uint32_t n) {
  timerAdvance(n);
  run.clockMs += static_cast<uint64_t>(n * MsPerTick);
}

void clampToScreen(int& x, int& y) {
  ScreenSize s = displaySize();
  if (x >= s.width) x = s.width - 1;
  if (y >= s.height) y = s.height - 1;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
}

void moveMouse(int x, int y) {
  clampToScreen(x, y);
  mouseHostMove(x, y);
}

void takeShot(const Line& line) {
  ScreenSize s = displaySize();
  run.frame.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), 0);
  renderScreen(run.frame.data());
  char error[512];
  if (!writePng(line.command.text.c_str(), run.frame.data(), s.width, s.height, error, sizeof error)) {
    char reason[1024];
    std::snprintf(reason, sizeof reason, "%s line %d: %s", run.name, line.number, error);
    stopRun(1, reason);
  }
}

void typeNext() {
  const std::string& t = run.lines[run.next - 1].command.text;
  char c = t[run.typed++];
  const uint8_t shift = static_cast<uint8_t>(keyboardHostShiftState() | biosShiftOfChar(c));
  keyboardPushWithShift(biosKeyCodeOfChar(c), shift);
  if (run.typed >= t.size()) run.typing = false;
}

void execute(const Line& line) {
  const ScriptCommand& c = line.command;
  uint8_t shift = keyboardHostShiftState();
  switch (c.op) {
    case ScriptOp::Key:
      keyboardPushWithShift(c.key, static_cast<uint8_t>(shift | c.keyShift));
      break;
    case ScriptOp::Type:
      run.typing = true;
      run.typed = 0;
      typeNext();
      break;
    case ScriptOp::Mouse:
      moveMouse(c.x, c.y);
      break;
    case ScriptOp::Down:
      mouseHostButtons(static_cast<uint16_t>(mouseHostButtonState() | c.button));
      break;
    case ScriptOp::Up:
      mouseHostButtons(static_cast<uint16_t>(mouseHostButtonState() & ~c.button));
      break;
    case ScriptOp::Click:
      // The driver holds a press until one read has seen it, so pressing and
      // releasing at once still shows the program one reading with the button down.
      moveMouse(c.x, c.y);
      mouseHostButtons(static_cast<uint16_t>(mouseHostButtonState() | c.button));
      mouseHostButtons(static_cast<uint16_t>(mouseHostButtonState() & ~c.button));
      break;
    case ScriptOp::ShiftDown:
      keyboardSetShiftState(static_cast<uint8_t>(shift | ShiftLeft));
      break;
    case ScriptOp::ShiftUp:
      keyboardSetShiftState(static_cast<uint8_t>(shift & ~(ShiftLeft | ShiftRight)));
      break;
    case ScriptOp::Ticks:
      if (c.count > 0) {
        passTicks(1);
        run.ticksLeft = c.count - 1;
      }
      break;
    case ScriptOp::Shot:
      takeShot(line);
      break;
    case ScriptOp::None:
      break;
  }
}

// One unit of script input: the program has asked and nothing is pending.
void step() {
  run.inputSinceTone = true;
  run.mouseSpin = 0;
  run.otherSpin = 0;
  run.spinTicks = 0;
  if (run.typing) {
    typeNext();
  } else if (run.ticksLeft > 0) {
    --run.ticksLeft;
    passTicks(1);
  } else if (run.next < run.lines.size()) {
    execute(run.lines[run.next++]);
  } else {
    stopRun(ScriptEndExitCode, "the script ended while the program waits for input");
  }
}

void spin() {
  if (++run.otherSpin < ScriptSpinPolls) return;
  run.otherSpin = 0;
  passTicks(1);
  if (++run.spinTicks > ScriptSpinTickLimit)
    stopRun(ScriptEndExitCode, "the program ran a virtual hour without taking input");
}

void scriptPoll(PollKind kind) {
  switch (kind) {
    case PollKind::Keyboard:
      run.mouseSpin = 0;
      if (keyboardEmpty()) step();
      else spin();
      break;
    case PollKind::Mouse:
      if (++run.mouseSpin >= ScriptSpinPolls) step();
      else spin();
      break;
    case PollKind::Timer:
      spin();
      break;
  }
}

void scriptTone(int hz, int ms) {
  // A tone of 100 ms or more after 100 ms of silence, or after the program
  // took input, starts a beep; so does the first tone after the program marks one.
  bool quietBefore = !run.anyTone || run.inputSinceTone || run.clockMs - run.lastToneEnd >= 100;
  if (hz > 0 && (run.markerPending || (ms >= 100 && quietBefore))) {
    std::fputs("beep\n", stderr);
    run.markerPending = false;
  }
  run.clockMs += static_cast<uint64_t>(ms);
  if (hz > 0) {
    run.anyTone = true;
    run.inputSinceTone = false;
    run.lastToneEnd = run.clockMs;
  }
  // The program spends the tone's time; the clock moves on with it.
  run.toneMs += static_cast<uint64_t>(ms);
  uint64_t due = static_cast<uint64_t>(run.toneMs / MsPerTick);
  if (due > run.toneTicks) {
    timerAdvance(static_cast<uint32_t>(due - run.toneTicks));
    run.toneTicks = due;
  }
}

void scriptBeepMarker() { run.markerPending = true; }

bool readFile(const char* path, std::vector<char>& out) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool scriptStart() {
  const char* path = std::getenv("VANTOLY_SCRIPT");
  std::vector<char> text;
  if (!path || !readFile(path, text)) {
    std::fprintf(stderr, "vantoly: cannot read the script %s: %s\n", path ? path : "(none)",
                 std::strerror(errno));
    return false;
  }
  char error[512];
  if (!scriptLoad(path, text.data(), text.size(), error, sizeof error)) {
    std::fprintf(stderr, "vantoly: %s\n", error);
    return false;
  }
  return true;
}

// The screen a program leaves behind (a notice for the host shell, kept in
// graphics) is there to see: shot lines after the last input it took write it.
void scriptStop() {
  if (run.cutShort) return;
  while (run.next < run.lines.size()) {
    const Line& line = run.lines[run.next++];
    if (line.command.op == ScriptOp::Shot) takeShot(line);
  }
}

}  // namespace

bool scriptLoad(const char* name, const char* text, size_t length, char* error, size_t errorSize) {
  run = Runner{};
  std::snprintf(run.name, sizeof run.name, "%s", name);
  timerSet(0);
  int number = 0;
  const char* p = text;
  const char* end = text + length;
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!eol) eol = end;
    ++number;
    Line line;
    line.number = number;
    char reason[128];
    if (!parseScriptLine(p, static_cast<size_t>(eol - p), line.command, reason, sizeof reason)) {
      int shown = static_cast<int>(eol - p > 80 ? 80 : eol - p);
      std::snprintf(error, errorSize, "%s line %d: %s: %.*s", name, number, reason, shown, p);
      run.lines.clear();
      return false;
    }
    if (line.command.op != ScriptOp::None) run.lines.push_back(std::move(line));
    p = eol < end ? eol + 1 : end;
  }
  return true;
}

size_t scriptLinesLeft() { return run.lines.size() - run.next + (run.typing || run.ticksLeft ? 1 : 0); }

const HostOps ScriptHost = {"script", scriptStart, scriptPoll, scriptTone, scriptBeepMarker, scriptStop};
