// Printer engine speed: whole pages drawn dot by dot and sent to a file
// through LPT1, in conventional and expanded storage.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "print_machine.h"

namespace {


// One page: every dot drawn with putDot (a diagonal pattern, so both colours
// occur), then printed and closed.
void drawAndPrint(benchmark::State& state, uint16_t printer, uint16_t resolution, uint16_t memory,
                  uint16_t orientation = OrientationPortrait) {
  const std::string path = benchOutputPath("print-bench");
  startPrintMachine(path);
  for (auto _ : state) {
    openPage(printer, resolution, orientation, memory, orientation ? 10.0 : 8.0, orientation ? 8.0 : 10.0);
    if (printerGraphicsResult() != 0) {
      state.SkipWithError("page did not open");
      break;
    }
    const int lastX = pageMaxX(), lastY = pageMaxY();
    for (int y = 0; y <= lastY; ++y)
      for (int x = 0; x <= lastX; ++x) putDot(int16_t(x), int16_t(y), int16_t(((x + y) >> 3) & 1));
    printPage(true);
    closePage();
    state.PauseTiming();
    std::filesystem::resize_file(path, 0);
    state.ResumeTiming();
  }
  portsStop();
  emsStop();
  std::filesystem::remove(path);
}

void BM_Pcl300DpiConventional(benchmark::State& state) { drawAndPrint(state, 100, 20, MemoryConventional); }
void BM_Pcl300DpiExpanded(benchmark::State& state) { drawAndPrint(state, 100, 20, MemoryExpanded); }
// Landscape rows run down the paper, through every 16 KB page of the bitmap.
void BM_PclLandscapeExpanded(benchmark::State& state) {
  drawAndPrint(state, 100, 20, MemoryExpanded, OrientationLandscape);
}
void BM_TwentyFourPin360x180Conventional(benchmark::State& state) { drawAndPrint(state, 9, 21, MemoryConventional); }
void BM_TwentyFourPin360x180Expanded(benchmark::State& state) { drawAndPrint(state, 9, 21, MemoryExpanded); }
// The other 24-pin family: three pin bytes a column go out as four six-bit characters.
void BM_SixBit360x180Conventional(benchmark::State& state) { drawAndPrint(state, 10, 21, MemoryConventional); }

BENCHMARK(BM_Pcl300DpiConventional)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcl300DpiExpanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PclLandscapeExpanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyFourPin360x180Conventional)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyFourPin360x180Expanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixBit360x180Conventional)->Unit(benchmark::kMillisecond);

}  // namespace
