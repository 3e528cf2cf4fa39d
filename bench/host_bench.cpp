// Speed of the input paths the program polls constantly: key lookup, the BIOS
// buffer, mouse reads, and script parsing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/display/display.h"
#include "platform/host/host.h"
#include "platform/host/png_writer.h"
#include "platform/host/script_parse.h"
#include "platform/host/script_host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/timer/timer.h"
#include "platform/video/adapter.h"

namespace {

// Times the keyboard, mouse and script calls that run while a program waits for input, and a
// screen shot as a script takes it. The keyboard buffer, video state and host operations are
// global, so a benchmark that depends on them sets them before use. Passing nullptr to hostSetOps
// runs the calls with no host operations; the tick benchmark installs ScriptHost and takes it away
// again in each iteration.
void BM_KeyCodeLookup(benchmark::State& state) {
  const int keys[] = {'a', 'z', '5', KeyF10, KeyKp4, KeyPgDn, KeyEnter, '/'};
  const uint8_t shifts[] = {0, ShiftLeft, ShiftCtrl, ShiftAlt, ShiftNum};
  for (auto _ : state) {
    for (int k : keys)
      for (uint8_t s : shifts) benchmark::DoNotOptimize(biosKeyCode(k, s));
  }
  // Eight keys times five shift states make 40 lookups an iteration; the number must follow the
  // two tables.
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_KeyCodeLookup);

void BM_KeyboardPushRead(benchmark::State& state) {
  hostSetOps(nullptr);
  keyboardClear();
  uint16_t code = 0;
  for (auto _ : state) {
    // Each iteration reads the one key it pushes, so the buffer never fills up however long the
    // loop runs.
    keyboardPush(0x1C0D);
    benchmark::DoNotOptimize(biosKeyReady(code));
    benchmark::DoNotOptimize(biosReadKey());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyboardPushRead);

void BM_ScriptParseLines(benchmark::State& state) {
  const char* lines[] = {"key Alt+F", "type hello world", "click 120 85 right", "ticks 18",
                         "shot out/shot.png", "# comment", "mouse 10 10", "key 0x4B34"};
  ScriptCommand c;
  char error[64];
  for (auto _ : state) {
    // strlen runs inside the timed loop, so measuring the line is part of the result.
    for (const char* l : lines) benchmark::DoNotOptimize(parseScriptLine(l, std::strlen(l), c, error, sizeof error));
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_ScriptParseLines);

void BM_MouseRead(benchmark::State& state) {
  hostSetOps(nullptr);
  videoReset(AdapterConfig{});
  biosSetMode(HwMcga256);
  mouseInstall(true);
  MouseRegs r;
  for (auto _ : state) {
    // int33 takes its function number from the same registers it answers in, so ax is loaded anew
    // for each call. Function 3 gives the pointer column in cx.
    r.ax = 3;
    int33(r);
    benchmark::DoNotOptimize(r.cx);
  }
  mouseInstall(false);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MouseRead);

// A program waiting for a key while the script lets a day of ticks pass.
void BM_ScriptTicksWhileWaiting(benchmark::State& state) {
  keyboardClear();
  const char script[] = "ticks 1573040\nkey Enter\n";
  char error[128];
  for (auto _ : state) {
    // A run uses the script up, so it is loaded again each time, before ScriptHost is installed.
    // The - 1 leaves out the terminating zero.
    scriptLoad("bench", script, sizeof script - 1, error, sizeof error);
    hostSetOps(&ScriptHost);
    uint16_t code = 0;
    while (!biosKeyReady(code)) benchmark::DoNotOptimize(biosTicks());
    // Taking the key out leaves the buffer empty; otherwise the next iteration would find a key
    // ready at once and no ticks would pass.
    biosReadKey();
    hostSetOps(nullptr);
  }
  // Items are ticks, so this number must equal the one in the script.
  state.SetItemsProcessed(state.iterations() * 1573040);
}
BENCHMARK(BM_ScriptTicksWhileWaiting)->Unit(benchmark::kMillisecond);

// A script's shot of the 640 x 480 screen: rendering and PNG encoding.
void BM_ShotVgaHigh(benchmark::State& state) {
  videoReset(AdapterConfig{});
  biosSetMode(HwVga640x480);
  // One plane of this mode holds 640 * 480 / 8 = 38400 bytes.
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 38400; ++i) planeMemory(p)[i] = static_cast<uint8_t>(i * (p + 3));
  std::vector<uint32_t> frame(640 * 480);
  char path[] = "/tmp/vantoly_bench_shot.png";
  char error[256];
  for (auto _ : state) {
    renderScreen(frame.data());
    benchmark::DoNotOptimize(writePng(path, frame.data(), 640, 480, error, sizeof error));
  }
  std::remove(path);
}
BENCHMARK(BM_ShotVgaHigh)->Unit(benchmark::kMillisecond);

}  // namespace
