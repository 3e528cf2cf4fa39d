// The tick timer over the BIOS counter and the warning beep.
#include "platform/speaker/speaker.h"
#include "platform/timer/timer.h"
#include "ui/input.h"

namespace {
uint32_t timerStart = 0;
}

uint32_t ticksNow() { return biosTicks(); }

void startTimer() { timerStart = ticksNow(); }

uint32_t ticksBetween(uint32_t start, uint32_t now) {
  int32_t diff = static_cast<int32_t>(now - start);
  if (diff < 0) diff += static_cast<int32_t>(TicksPerDay);  // the count passed midnight
  return static_cast<uint32_t>(diff);
}

uint32_t elapsedTicks() { return ticksBetween(timerStart, ticksNow()); }

void beep() {
  speakerBeepMarker();
  speakerTone(800, 170);
  speakerTone(0, 30);
  speakerTone(800, 170);
  speakerTone(0, 0);
}
