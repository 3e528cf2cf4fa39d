// Benchmarks of the display conversion from adapter memory to RGB frames.
#include <benchmark/benchmark.h>
#include <vector>
#include "platform/display/display.h"
#include "platform/video/adapter.h"

// Times renderScreen for one adapter and video mode at a time. Each benchmark hands its adapter
// kind and mode to renderMode, which resets the adapter, sets the mode, fills the video memory and
// then converts the same picture again and again. All the set-up stays outside the timed loop, so
// only the conversion is measured.
static void renderMode(benchmark::State& state, AdapterKind kind, uint8_t mode) {
  AdapterConfig config;
  config.kind = kind;
  videoReset(config);
  biosSetMode(mode);
  // All three memories are filled whichever mode is set, so this code need not know which one the
  // mode shows. The factor p + 3 makes the planes differ: byte 1 is 3 in plane 0 and 6 in plane 3.
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 65536; ++i) planeMemory(p)[i] = static_cast<uint8_t>(i * (p + 3));
  for (int i = 0; i < 65536; ++i) linearMemory()[i] = static_cast<uint8_t>(i * 5);
  for (int i = 0; i < 16384; ++i) cgaMemory()[i] = static_cast<uint8_t>(i * 11);
  const ScreenSize s = displaySize();
  std::vector<uint32_t> out(static_cast<size_t>(s.width) * s.height);
  for (auto _ : state) {
    renderScreen(out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // An item is one pixel, so the reported rate is pixels per second and can be compared between
  // modes of different size.
  state.SetItemsProcessed(state.iterations() * s.width * s.height);
}

static void BM_Render640x480x16(benchmark::State& s) { renderMode(s, AdapterKind::Vga, HwVga640x480); }
static void BM_Render640x350x16Ega(benchmark::State& s) { renderMode(s, AdapterKind::Ega, HwEga640x350); }
static void BM_Render320x200x256(benchmark::State& s) { renderMode(s, AdapterKind::Vga, HwMcga256); }
static void BM_Render320x200x4(benchmark::State& s) { renderMode(s, AdapterKind::Cga, HwCga320x4); }
static void BM_Render640x480x2(benchmark::State& s) { renderMode(s, AdapterKind::Vga, HwMono640x480); }
BENCHMARK(BM_Render640x480x16);
BENCHMARK(BM_Render640x350x16Ega);
BENCHMARK(BM_Render320x200x256);
BENCHMARK(BM_Render320x200x4);
BENCHMARK(BM_Render640x480x2);
