// Speed of the input paths the program polls constantly: key lookup, the BIOS
// buffer, mouse reads, and script parsing.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/host/host.h"
#include "platform/host/script_parse.h"
#include "platform/keyboard/keyboard.h"

namespace {

void BM_KeyCodeLookup(benchmark::State& state) {
  const int keys[] = {'a', 'z', '5', KeyF10, KeyKp4, KeyPgDn, KeyEnter, '/'};
  const uint8_t shifts[] = {0, ShiftLeft, ShiftCtrl, ShiftAlt, ShiftNum};
  for (auto _ : state) {
    for (int k : keys)
      for (uint8_t s : shifts) benchmark::DoNotOptimize(biosKeyCode(k, s));
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_KeyCodeLookup);

void BM_KeyboardPushRead(benchmark::State& state) {
  hostSetOps(nullptr);
  keyboardClear();
  uint16_t code = 0;
  for (auto _ : state) {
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
    for (const char* l : lines) benchmark::DoNotOptimize(parseScriptLine(l, std::strlen(l), c, error, sizeof error));
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_ScriptParseLines);

}  // namespace
