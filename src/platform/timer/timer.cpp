// The BIOS tick counter: the host sets it (local clock or virtual time), the program reads it.
#include "platform/timer/timer.h"

#include "platform/host/host.h"

namespace {
uint32_t ticks = 0;
}

uint32_t biosTicks() {
  hostPoll(PollKind::Timer);
  return ticks;
}

void timerSet(uint32_t value) { ticks = value % TicksPerDay; }

void timerAdvance(uint32_t count) {
  // 64-bit sum: a large advance must wrap like midnight, not overflow.
  ticks = static_cast<uint32_t>((uint64_t{ticks} + count) % TicksPerDay);
}

uint32_t timerPeek() { return ticks; }
