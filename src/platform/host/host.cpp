// Chooses the host the emulated PC runs on and forwards the machine's polls to it.
#include "platform/host/host.h"

#include <cstdio>
#include <cstdlib>

namespace {
const HostOps* active = nullptr;
bool stopRegistered = false;
void (*quitHook)() = nullptr;

void stopAtExit() { hostStop(); }
}  // namespace

bool hostStartWith(const HostOps* chosen) {
  if (!chosen->start()) return false;
  active = chosen;
  // The window must close and the audio stop however the program ends.
  if (!stopRegistered) {
    std::atexit(stopAtExit);
    stopRegistered = true;
  }
  return true;
}

void hostStop() {
  const HostOps* h = active;
  active = nullptr;
  if (h) h->stop();
}

void hostPoll(PollKind kind) {
  if (active) active->poll(kind);
}

void hostTone(int hz, int milliseconds) {
  if (active) active->tone(hz, milliseconds);
}

bool hostActive() { return active != nullptr; }

void hostSetOps(const HostOps* ops) { active = ops; }

void hostSetQuitHook(void (*hook)()) { quitHook = hook; }

void hostQuitProgram(int code) {
  if (code == 0 && quitHook) {
    void (*hook)() = quitHook;
    quitHook = nullptr;
    hook();
  }
  std::fflush(stdout);
  std::exit(code);
}

void hostBeepMarker() {
  if (active && active->beepMarker) active->beepMarker();
}
