// Speed of a whole print job as the user starts it: a 320 x 200 picture of
// sixteen greys rendered into the "HP LaserJet" page (2240 x 1400 dots in
// portrait, turned dot by dot in landscape) and sent to a file through LPT1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "image/image_ops.h"
#include "image/palette.h"
#include "image/picture.h"
#include "platform/ems/ems.h"
#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/ports/ports.h"
#include "platform/video/adapter.h"
#include "print/print_job.h"
#include "print/printer_graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/printer_choice.h"

namespace {

// The only question of a job that goes through is "Get printer ready.": it is
// answered with Continue; every other poll finds nothing pending.
bool answerReady = false;
void benchPoll(PollKind kind) {
  if (kind == PollKind::Keyboard && answerReady && keyboardEmpty()) {
    keyboardPush(0x186F);
    answerReady = false;
  }
}
const HostOps BenchHost = {"bench", [] { return true; }, benchPoll, [](int, int) {}, nullptr, [] {}};

std::vector<uint8_t> picture;

// VGAHigh, and a planar picture whose sixteen colours are sixteen greys in
// diagonal bands, read through the mode's own getPixel.
void startMachine(const std::string& lpt1) {
  heapInit(16u << 20);
  videoReset(AdapterConfig{});
  initVideoDrivers();
  registerGraphics();
  buildStartPalettes();
  if (graphicsActive()) CloseGraph();
  mouseInstall(false);
  initInput();
  hostSetOps(&BenchHost);
  enterVideoMode(ModeVgaHigh);
  computeLayout();
  ::setenv("VANTOLY_LPT1", lpt1.c_str(), 1);
  MachineConfig config;
  portsStart(config);
  emsStart(config);
  initPrinterGraphics();

  constexpr int Width = 320, Height = 200, PlaneBytes = Width / 8;
  picture.assign(ImageHeaderBytes + PlaneBytes * 4 * Height, 0);
  setImageHeader(picture.data(), PlaneBytes, Height - 1);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const int colour = ((x + y) / 12) % 16;
      uint8_t* row = imageRow(picture.data(), PlaneBytes * 4, static_cast<uint32_t>(y));
      for (int p = 0; p < 4; ++p)
        if (colour >> p & 1) row[p * PlaneBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  imageBuffer = picture.data();
  currentHeader.Xmax = Width - 1;
  currentHeader.Ymax = Height - 1;
  imageOps.selectImage(imageBuffer, screenRowBytes, 4);
  for (int c = 0; c < 16; ++c) setPaletteEntry(c, uint8_t(c * 17), uint8_t(c * 17), uint8_t(c * 17));
  printerIndex = 13;   // "HP LaserJet"
  printerPort = 0;
}

void wholeJob(benchmark::State& state, int orientation) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vantoly-job-bench-" + std::to_string(::getpid()))).string();
  startMachine(path);
  printOrientation = orientation;
  for (auto _ : state) {
    answerReady = true;
    printLoadedImage();
    state.PauseTiming();
    if (std::filesystem::file_size(path) == 0) {
      state.SkipWithError("nothing was printed");
      break;
    }
    std::filesystem::resize_file(path, 0);
    state.ResumeTiming();
  }
  imageBuffer = nullptr;
  printOrientation = 0;
  printerIndex = -1;
  hostSetOps(nullptr);
  portsStop();
  emsStop();
  std::filesystem::remove(path);
}

void BM_PrintJobLaserJetPortrait(benchmark::State& state) { wholeJob(state, 0); }
void BM_PrintJobLaserJetLandscape(benchmark::State& state) { wholeJob(state, 1); }

BENCHMARK(BM_PrintJobLaserJetPortrait)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintJobLaserJetLandscape)->Unit(benchmark::kMillisecond);

}  // namespace
