// Reading printer streams back: an 8 x 10-inch page printed by the engine,
// decoded into its page bitmap, and sampled into a smaller picture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "print_machine.h"
#include "print/prn_decode.h"
#include "print/prn_picture.h"

namespace {

// The stream of one page with a diagonal pattern, as a port writes it.
std::vector<uint8_t> printedPage(uint16_t printer, uint16_t resolution) {
  // The page goes through a scratch file, which is read back and deleted, so the timed loops of
  // the callers work on memory alone.
  const std::string path = benchOutputPath("prn-bench");
  startPrintMachine(path);
  openPage(printer, resolution, OrientationPortrait, MemoryExpanded, 8.0, 10.0);
  // These are the last dot numbers, not counts, so both loops include them.
  const int lastX = pageMaxX(), lastY = pageMaxY();
  // Dots change colour every eight steps along a row or column: x + y from 0 to 7 gives 0, from 8
  // to 15 gives 1.
  for (int y = 0; y <= lastY; ++y)
    for (int x = 0; x <= lastX; ++x) putDot(int16_t(x), int16_t(y), int16_t(((x + y) >> 3) & 1));
  printPage(true);
  closePage();
  portsStop();
  emsStop();
  // Read only after the page is closed and the ports are stopped, when nothing more is written to
  // it.
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

// Does no work on the page, so that the figure is that of the decoder alone.
bool ignorePage(const PrnPage&, void*) { return true; }

// The model is numbered differently from the printer: the callers pair printer 100 with model 13
// and printer 10 with model 11, though 9 goes with 9.
void decode(benchmark::State& state, uint16_t printer, uint16_t resolution, int model) {
  const std::vector<uint8_t> stream = printedPage(printer, resolution);
  for (auto _ : state) {
    PrnResult r = prnDecode(stream.data(), stream.size(), model, ignorePage, nullptr);
    // A stream that decodes to anything but one page would give a meaningless time, so the
    // benchmark ends with an error.
    if (r.status != PrnStatus::Ok || r.pages != 1) {
      state.SkipWithError("the page did not decode");
      break;
    }
  }
  // Counts the bytes of the printer stream, not those of the page bitmap.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

void BM_DecodePcl300Dpi(benchmark::State& state) { decode(state, 100, 20, 13); }
// The same stream as in BM_DecodePcl300Dpi with only the model argument changed, so the two times
// compare directly.
void BM_DecodePcl300DpiFamilyFound(benchmark::State& state) { decode(state, 100, 20, -1); }
void BM_DecodeTwentyFourPin360x180(benchmark::State& state) { decode(state, 9, 21, 9); }
void BM_DecodeSixBit360x180(benchmark::State& state) { decode(state, 10, 21, 11); }

// The page made four times smaller with true proportions, row by row.
bool sample(const PrnPage& page, void*) {
  const PrnPicture picture = prnPicture(page, true, 4);
  // One row buffer serves the whole picture, each row overwriting the one before.
  std::vector<uint8_t> row(picture.width);
  for (uint32_t y = 0; y < picture.height; ++y) prnPictureRow(page, picture, y, row.data());
  benchmark::DoNotOptimize(row.data());
  return true;
}

// The time includes decoding the page as well as sampling it; BM_DecodeTwentyFourPin360x180
// decodes the same stream with the same model, so the difference is the cost of the sampling.
void BM_PictureOfA360x180PageAtAQuarter(benchmark::State& state) {
  const std::vector<uint8_t> stream = printedPage(9, 21);
  for (auto _ : state) prnDecode(stream.data(), stream.size(), 9, sample, nullptr);
}

BENCHMARK(BM_DecodePcl300Dpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePcl300DpiFamilyFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTwentyFourPin360x180)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSixBit360x180)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureOfA360x180PageAtAQuarter)->Unit(benchmark::kMillisecond);

}  // namespace
