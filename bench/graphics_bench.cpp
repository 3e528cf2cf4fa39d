// Benchmarks of the graphics library: bars, lines, saving and restoring screen areas, text.
#include <benchmark/benchmark.h>
#include <vector>
#include "platform/graphics/graphics.h"
#include "platform/video/adapter.h"

namespace {

// Times single drawing calls of the graphics library with the adapter set to VGA. enter resets the
// library and the adapter, registers drivers and fonts, opens a mode and draws a pattern of lines.
// Every benchmark calls it first, directly or through a helper, and then repeats one operation on
// that screen. anyMode is the callback given with the two user drivers and answers mode 0.
int anyMode() { return 0; }

void enter(int driver, int mode) {
  // The benchmarks share one process, so the library is reset before the same drivers and fonts
  // are registered again.
  resetGraphicsLibrary();
  AdapterConfig config;
  config.kind = AdapterKind::Vga;
  videoReset(config);
  InstallUserDriver("VGA256", anyMode);
  InstallUserDriver("EGAVGA2", anyMode);
  // The array is static so that the pointers handed over below stay valid after enter returns.
  static const DriverImage images[] = {{"EGAVGA"}, {"CGA"}, {"VGA256"}, {"EGAVGA2"}};
  for (const DriverImage& d : images) RegisterBGIdriver(&d);
  setFontHeaderName(linkedTriplexFont(), "TRIP");
  setFontHeaderName(linkedGothicFont(), "GOTH");
  RegisterBGIfont(linkedTriplexFont());
  RegisterBGIfont(linkedGothicFont());
  InitGraph(driver, mode, "");
  // Every third row starts a line that ends at the mirrored height on the right edge. The colours
  // cycle through those of the mode: with a highest colour of 15, row 18 draws in colour 2.
  for (int y = 0; y <= GetMaxY(); y += 3) {
    SetColor(y % (GetMaxColor() + 1));
    Line(0, y, GetMaxX(), GetMaxY() - y);
  }
}

void BM_BarFullScreen640x480x16(benchmark::State& state) {
  enter(VgaDriver, 2);
  int c = 0;
  for (auto _ : state) {
    SetFillStyle(SolidFill, ++c & 15);
    Bar(0, 0, 639, 479);
  }
}

void BM_LineDiagonal640x480x16(benchmark::State& state) {
  enter(VgaDriver, 2);
  for (auto _ : state) Line(0, 0, 639, 479);
}

void roundTrip(benchmark::State& state, int driver, int mode, int x) {
  enter(driver, mode);
  // The corners passed on are inclusive, hence the - 1: x = 13 with w = 400 covers columns 13 to
  // 412.
  const int w = driver == 16 ? 200 : 400, h = driver == 16 ? 150 : 300;
  std::vector<uint8_t> img(ImageSize(x, 10, x + w - 1, 10 + h - 1));
  for (auto _ : state) {
    GetImage(x, 10, x + w - 1, 10 + h - 1, img.data());
    PutImage(x, 10, img.data(), CopyPut);
    benchmark::ClobberMemory();
  }
  // The image is moved twice in each iteration, once out of the screen and once back, hence the
  // factor 2.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(img.size()) * 2);
}
// With eight pixels to a byte of a plane, column 16 starts on a byte boundary, while column 13
// starts at bit 5 of byte 1 and needs shifting.
void BM_ImageRoundTrip400x300Aligned(benchmark::State& s) { roundTrip(s, VgaDriver, 2, 16); }
void BM_ImageRoundTrip400x300Unaligned(benchmark::State& s) { roundTrip(s, VgaDriver, 2, 13); }
void BM_ImageRoundTrip200x150Bytes(benchmark::State& s) { roundTrip(s, 16, 0, 13); }

void BM_PutImageXor400x300Unaligned(benchmark::State& state) {
  enter(VgaDriver, 2);
  std::vector<uint8_t> img(ImageSize(0, 0, 399, 299));
  GetImage(0, 0, 399, 299, img.data());
  // XOR with the same image twice gives back the old pixels, so every second iteration restores
  // the screen.
  for (auto _ : state) PutImage(13, 7, img.data(), XorPut);
}

void textWidth(benchmark::State& state, int font) {
  enter(VgaDriver, 2);
  SetTextStyle(font, HorizDir, 4);
  // The width factor is 1 / 1 and the height factor 20 / 8 = 2.5.
  SetUserCharSize(1, 1, 20, 8);
  const char* text = "You do not have enough memory to print this image.";
  for (auto _ : state) benchmark::DoNotOptimize(TextWidth(text));
}
void BM_TextWidth50Bitmap(benchmark::State& s) { textWidth(s, DefaultFont); }
void BM_TextWidth50Stroked(benchmark::State& s) { textWidth(s, TriplexFont); }

void BM_OutText50Stroked640x480(benchmark::State& state) {
  enter(VgaDriver, 2);
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetUserCharSize(1, 1, 20, 8);
  for (auto _ : state) OutTextXY(5, 100, "You do not have enough memory to print this image.");
}

}  // namespace

BENCHMARK(BM_BarFullScreen640x480x16);
BENCHMARK(BM_LineDiagonal640x480x16);
BENCHMARK(BM_ImageRoundTrip400x300Aligned);
BENCHMARK(BM_ImageRoundTrip400x300Unaligned);
BENCHMARK(BM_ImageRoundTrip200x150Bytes);
BENCHMARK(BM_PutImageXor400x300Unaligned);
BENCHMARK(BM_TextWidth50Bitmap);
BENCHMARK(BM_TextWidth50Stroked);
BENCHMARK(BM_OutText50Stroked640x480);
