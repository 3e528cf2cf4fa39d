// The PC speaker: tones played by the host (sound in the window, a log line in scripts).
#pragma once

void speakerTone(int hz, int milliseconds);   // hz 0 is silence
// Marks the start of one warning beep (its tones follow), so a script run
// reports each beep once however closely two beeps follow each other.
void speakerBeepMarker();
