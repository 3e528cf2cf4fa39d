// Speed of the interface toolkit: main screen redraw, scroll bar thumbs and bars, progress bar, region fill, boxes.
#include <benchmark/benchmark.h>

#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/video/adapter.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/scroll_bar.h"

namespace {

// The heap, drivers, graphics and palettes are set up by the initializer of a static, so only the
// first call pays for them. Each later call closes the mode the previous benchmark left open, then
// sets up mouse, input, video mode and layout again. Benchmarks call it before their timed loop,
// so none of this is measured.
void enter(int modeIndex) {
  static bool once = [] {
    heapInit(16u << 20);
    videoReset(AdapterConfig{});
    initVideoDrivers();
    registerGraphics();
    buildStartPalettes();
    return true;
  }();
  (void)once;
  if (graphicsActive()) CloseGraph();
  mouseInstall(false);
  initInput();
  hostSetOps(nullptr);
  enterVideoMode(modeIndex);
  computeLayout();
}

void drawWholeMainScreen() {
  drawMainScreen();
  // The buttons are counted from 1, so the loop runs up to and including MainButtonCount and
  // leaves entry 0 out.
  for (int i = 1; i <= MainButtonCount; ++i) drawMainButton(MainButtons[i]);
  drawTitleBar("PICTURE");
  showMessageLine("Load, save or print .PCX file");
  drawVScrollBar();
  drawHScrollBar();
}

void BM_MainScreen(benchmark::State& state) {
  enter(static_cast<int>(state.range(0)));
  for (auto _ : state) drawWholeMainScreen();
}
BENCHMARK(BM_MainScreen)->Arg(ModeVgaHigh)->Arg(ModeMcga256)->Arg(ModeCgaMed)->Unit(benchmark::kMillisecond);

void BM_MoveBothThumbs(benchmark::State& state) {
  enter(static_cast<int>(state.range(0)));
  drawWholeMainScreen();
  int pos = 0;
  for (auto _ : state) {
    setVThumb(pos, 99);
    setHThumb(99 - pos, 99);
    // 7 and 100 share no factor, so pos goes 0, 7, ... 98, 5 and takes all 100 values before
    // repeating; the two thumbs move in opposite directions.
    pos = (pos + 7) % 100;
  }
}
BENCHMARK(BM_MoveBothThumbs)->Arg(ModeVgaHigh)->Arg(ModeMcga256)->Unit(benchmark::kMicrosecond);

void BM_DrawBothBars(benchmark::State& state) {
  enter(ModeVgaHigh);
  for (auto _ : state) {
    // Both thumb positions are reset in every pass, so each draw starts from the same state and
    // not from what the last pass stored.
    vScrollBar.thumbY = -1;
    hScrollBar.thumbX = -1;
    drawVScrollBar();
    drawHScrollBar();
  }
}
BENCHMARK(BM_DrawBothBars)->Unit(benchmark::kMicrosecond);

void BM_ProgressBar480Steps(benchmark::State& state) {
  enter(ModeVgaHigh);
  drawWholeMainScreen();
  messageBox(-1, -1, MsgLoading, false);
  for (auto _ : state) {
    // Each pass forgets the earlier fill, so the 480 calls climb again from 0 to the full 479.
    forgetProgressFill();
    for (int i = 0; i < 480; ++i) progressBar(i, 479);
  }
}
BENCHMARK(BM_ProgressBar480Steps)->Unit(benchmark::kMicrosecond);

void BM_FillRegion100(benchmark::State& state) {
  enter(ModeVgaHigh);
  int colour = 1;
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, maxX, maxY);
  SetColor(15);
  // The border encloses columns and rows 11 to 110, a region of 100 by 100 pixels around the seed
  // point (50, 50).
  Rectangle(10, 10, 111, 111);
  for (auto _ : state) {
    fillRegion(50, 50, colour);
    // Switching between 1 and 2 gives every fill a region that still holds the other colour.
    colour = colour == 1 ? 2 : 1;
  }
}
BENCHMARK(BM_FillRegion100)->Unit(benchmark::kMicrosecond);

void BM_MessageBoxDraw(benchmark::State& state) {
  enter(ModeVgaHigh);
  drawWholeMainScreen();
  // The main screen is drawn once, untimed; later boxes are drawn over the one before.
  for (auto _ : state) messageBox(-1, -1, MsgPrinting, false);
}
BENCHMARK(BM_MessageBoxDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
void BM_FillByLines(benchmark::State& state) {
  enter(ModeVgaHigh);
  for (auto _ : state) fillByLines(100, 100, 300, 135, 26);
}
BENCHMARK(BM_FillByLines)->Unit(benchmark::kMicrosecond);
}  // namespace
