// The window's speaker: square-wave tones through SDL audio.
#pragma once

void windowAudioOpen();    // silent when the host has no audio device
void windowAudioClose();
// Queues a tone (hz 0: silence) of the given length; returns at once.
void windowAudioQueue(int hz, int milliseconds);
