// The PC speaker: tones played by the host (sound in the window, a log line in scripts).
#pragma once

void speakerTone(int hz, int milliseconds);   // hz 0 is silence
