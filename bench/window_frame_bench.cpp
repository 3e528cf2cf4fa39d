// Cost of the window's frames on the program's side: finding the changed rows
// of a 640x480 frame, and scaling a whole frame or a cursor's strip to a
// 960x720 picture.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/host/window_frame.h"

namespace {

constexpr int ScreenW = 640, ScreenH = 480, PictureW = 960, PictureH = 720;

std::vector<uint32_t> testFrame() {
  std::vector<uint32_t> f(static_cast<size_t>(ScreenW) * ScreenH);
  for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  return f;
}

void BM_WindowChangedRows(benchmark::State& state) {
  const std::vector<uint32_t> before = testFrame();
  std::vector<uint32_t> after = before;
  for (int y = 200; y < 216; ++y) after[static_cast<size_t>(y) * ScreenW + 300] ^= 1;   // a text cursor
  for (auto _ : state) benchmark::DoNotOptimize(changedRows(before.data(), after.data(), ScreenW, ScreenH));
}
BENCHMARK(BM_WindowChangedRows);

// Scales picture rows as the window does: a row showing the same screen row as
// the one above is a copy of it.
void scaleRows(benchmark::State& state, RowSpan rows) {
  const std::vector<uint32_t> frame = testFrame();
  std::vector<uint32_t> picture(static_cast<size_t>(PictureW) * PictureH);
  for (auto _ : state) {
    int above = -1;
    for (int y = rows.first; y < rows.end; ++y) {
      const int sy = screenRowOf(y, ScreenH, PictureH);
      uint32_t* out = picture.data() + static_cast<size_t>(y) * PictureW;
      if (sy == above) std::memcpy(out, out - PictureW, sizeof(uint32_t) * PictureW);
      else scaleRow(frame.data() + static_cast<size_t>(sy) * ScreenW, ScreenW, out, PictureW);
      above = sy;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * PictureW * (rows.end - rows.first));
}

void BM_WindowScaleWhole(benchmark::State& state) { scaleRows(state, {0, PictureH}); }
BENCHMARK(BM_WindowScaleWhole);

void BM_WindowScaleCursorStrip(benchmark::State& state) {
  scaleRows(state, pictureRowsOf({200, 216}, ScreenH, PictureH));
}
BENCHMARK(BM_WindowScaleCursorStrip);

}  // namespace
