// The PC speaker: each tone goes to the host, which plays it or notes it.
#include "platform/speaker/speaker.h"

#include "platform/host/host.h"

void speakerTone(int hz, int milliseconds) {
  if (milliseconds <= 0) return;
  hostTone(hz < 0 ? 0 : hz, milliseconds);
}

void speakerBeepMarker() { hostBeepMarker(); }
