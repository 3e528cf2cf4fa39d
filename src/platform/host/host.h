// The host the emulated PC runs on: the SDL window or the headless script runner.
// The machine calls hostPoll whenever the program polls a device; the host then
// delivers input, advances time, presents frames and, when nothing waits, sleeps
// a little (window) or runs the next script line (script).
#pragma once
#include <cstdint>

enum class PollKind : uint8_t { Keyboard, Mouse, Timer };

struct HostOps {
  const char* name;
  bool (*start)();                   // false: the host cannot run (message printed)
  void (*poll)(PollKind kind);
  void (*tone)(int hz, int milliseconds);
  void (*beepMarker)();              // the next tones form one warning beep
  void (*stop)();
};

// Chooses the host: the script runner when VANTOLY_SCRIPT names a file, else the window.
bool hostStart();
void hostStop();
void hostPoll(PollKind kind);
// True once a host runs (unit tests run without one: polls then do nothing).
bool hostActive();
// Tests: run with the given host (nullptr for none) without starting it.
void hostSetOps(const HostOps* ops);
// Starts the given host and makes it the active one.
bool hostStartWith(const HostOps* ops);
void hostTone(int hz, int milliseconds);
void hostBeepMarker();
// Ends the program as a confirmed quit does (exit hooks run); used when the window closes.
// With code 0 the program's quit hook runs first.
[[noreturn]] void hostQuitProgram(int code);
// What the program does on a confirmed quit that the host ends (the window
// closed): keeping its settings, say. nullptr for nothing.
void hostSetQuitHook(void (*hook)());
extern const HostOps WindowHost;
extern const HostOps ScriptHost;
