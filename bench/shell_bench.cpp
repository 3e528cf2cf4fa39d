// Speed of entering a video mode and of one scroll step of the main view.
#include <benchmark/benchmark.h>

#include <vector>

#include "image/image_ops.h"
#include "image/picture.h"
#include "image/view.h"
#include "platform/memory/heap.h"
#include "platform/video/adapter.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "shell/adapter_detect.h"
#include "shell/main_menu.h"
#include "ui/input.h"
#include "ui/view_keys.h"

namespace {

void startMachine() {
  // Both benchmarks call this, and the library may call each of them more than once; the set-up
  // runs only the first time.
  static bool started = false;
  if (started) return;
  started = true;
  heapInit(8u << 20);
  // The adapter is described before videoReset, and detectAdapter runs after it, so detection
  // meets this VGA.
  AdapterConfig vga;
  vga.kind = AdapterKind::Vga;
  vga.displayCombination = 0x08;
  videoReset(vga);
  initVideoDrivers();
  initInput();
  detectAdapter();
  buildStartPalettes();
  registerGraphics();
}

void BM_EnterAndLeaveMode(benchmark::State& state) {
  startMachine();
  // The mode index comes from the Arg values at the registration below.
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (!enterVideoMode(index)) {
      state.SkipWithError("mode not entered");
      break;
    }
    // Freeing the logo and leaving the mode are timed along with entering it.
    freeTitleLogo();
    leaveGraphics();
  }
}
BENCHMARK(BM_EnterAndLeaveMode)->Arg(ModeVgaHigh)->Arg(ModeMcga256)->Arg(ModeCgaMed)->Arg(ModeEgaHigh);

// A 1280 x 960 16-colour picture scrolled down and up in VGAHigh.
void BM_ScrollStepVgaHigh(benchmark::State& state) {
  startMachine();
  if (!enterVideoMode(ModeVgaHigh)) {
    state.SkipWithError("mode not entered");
    return;
  }
  // A row has 160 bytes a plane, 640 for the four planes.
  const int width = 1280, height = 960, planeBytes = width / 8;
  std::vector<uint8_t> picture(imageBufferBytes(planeBytes * 4, height));
  setImageHeader(picture.data(), planeBytes, height - 1);
  // Starts after the header, which must keep the sizes just stored.
  for (size_t i = ImageHeaderBytes; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 31);
  currentHeader.Xmax = width - 1;
  currentHeader.Ymax = height - 1;
  // Only borrowed from the local vector, so the pointer is cleared before the function returns.
  imageBuffer = picture.data();
  imageOps.prepareBlit(screenRowBytes, 4);
  imageOps.selectImage(imageBuffer, screenRowBytes, 4);
  setupMainView();
  computeScrollState();
  // The full redraw is done once, outside the timing; the loop passes false.
  redrawMain(true);
  bool down = true;
  for (auto _ : state) {
    // Turns round at each end, so the scrolling can go on for any number of iterations; between
    // the ends the direction stays as it was.
    if (viewScroll.row >= viewScroll.boundY + 2) down = false;
    if (viewScroll.row <= 0) down = true;
    applyScrollKey(down ? keyDown : keyUp);
    redrawMain(false);
    placeViewThumbs();
  }
  imageBuffer = nullptr;
  freeTitleLogo();
  leaveGraphics();
}
BENCHMARK(BM_ScrollStepVgaHigh)->Unit(benchmark::kMicrosecond);

}  // namespace
