// Square-wave tones for the window's speaker, queued on an SDL audio device.
#include "platform/host/window_audio.h"

#include <SDL.h>

#include <cstdint>

namespace {
constexpr int SampleRate = 22050;
constexpr int16_t Amplitude = 4000;   // a PC speaker is loud; keep it modest

SDL_AudioDeviceID device = 0;
bool tried = false;   // a host without sound is asked once
double phase = 0.0;   // kept across tones so back-to-back tones do not click
}  // namespace

void windowAudioOpen() {
  if (device || tried) return;
  tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = SampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device) SDL_PauseAudioDevice(device, 0);
}

void windowAudioClose() {
  if (!device) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  tried = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void windowAudioQueue(int hz, int milliseconds) {
  if (!device || milliseconds <= 0) return;
  int16_t chunk[1024];
  long total = static_cast<long>(SampleRate) * milliseconds / 1000;
  double step = hz > 0 ? static_cast<double>(hz) / SampleRate : 0.0;
  while (total > 0) {
    int n = total > 1024 ? 1024 : static_cast<int>(total);
    for (int i = 0; i < n; ++i) {
      if (hz > 0) {
        chunk[i] = phase < 0.5 ? Amplitude : static_cast<int16_t>(-Amplitude);
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
      } else {
        chunk[i] = 0;
      }
    }
    SDL_QueueAudio(device, chunk, static_cast<Uint32>(n * sizeof chunk[0]));
    total -= n;
  }
}
