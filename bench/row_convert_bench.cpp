// Speed of the row conversions: decoded bytes per second for an 8-bit line to each
// mode family, a four-plane line to every family, and 1- and 2-bit lines to bytes;
// and for the costliest of them, 8-bit lines to 16 colours, a photo as well, with
// and without byte shuffles.
#include <benchmark/benchmark.h>

#include <vector>

#include "image/palette.h"
#include "pcx/colour_map.h"
#include "pcx/row_convert.h"
#include "photo_like.h"

namespace {

// job.line points into bytes, so the two must stay together. Moving a Line keeps the pointer good,
// as a moved vector keeps its storage; a copy's job would still point into the original.
struct Line {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> row;
  RowJob job;
};

// Builds a line of pseudo-random pixels in the given format, with the job and the output row sized
// for the mode family.
Line makeLine(uint8_t family, int bitsPerPixel, int planes, int width) {
  Line l;
  // Rounded up to whole bytes for each plane: 1024 pixels take 128 bytes at 1 bit, 256 at 2 bits
  // and 1024 at 8 bits.
  const uint16_t bpl = static_cast<uint16_t>((width * bitsPerPixel + 7) / 8);
  l.bytes.resize(static_cast<size_t>(bpl) * planes);
  // A fixed seed gives the same bytes in every run. The top byte of the state is used because the
  // low bits of such a generator repeat after short periods.
  uint32_t seed = 12345;
  for (auto& b : l.bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  l.job.line = l.bytes.data();
  l.job.lineBytes = static_cast<uint32_t>(l.bytes.size());
  l.job.bytesPerLine = bpl;
  l.job.planes = static_cast<uint8_t>(planes);
  l.job.width = static_cast<uint16_t>(width);
  const int bits = bitsPerPixel * planes;
  // Only the sixteen-colour family has several planes, as many as the source has bits a pixel but
  // at most four: an 8-bit line gets 4.
  l.job.bufferPlanes = family == FamilySixteen ? static_cast<uint8_t>(bits < 4 ? bits : 4) : 1;
  const uint32_t groups = (width + 7u) / 8u;
  // For 1024 pixels there are 128 groups of eight, which gives 1024 bytes in the byte family, 256
  // in FamilyFour, 512 for four planes and 128 in FamilyTwo.
  l.job.rowBytes = family == FamilyByte ? width : family == FamilyFour ? groups * 2 : groups * l.job.bufferPlanes;
  l.job.planeRowBytes = static_cast<uint16_t>(l.job.rowBytes / l.job.bufferPlanes);
  l.row.resize(l.job.rowBytes);
  // The map is shared by the whole program, so it is filled anew here. As 37 is odd, each of the
  // 256 values occurs once; entry 7 becomes 259 - 256 = 3.
  for (int i = 0; i < 256; ++i) colourMap[i] = static_cast<uint8_t>(i * 37);
  return l;
}

void convert(benchmark::State& state, uint8_t family, int bitsPerPixel, int planes) {
  Line l = makeLine(family, bitsPerPixel, planes, 1024);
  const RowConvert fn = chooseRowConvert(family, pixelFormatOf(static_cast<uint8_t>(bitsPerPixel), static_cast<uint8_t>(planes)));
  for (auto _ : state) {
    fn(l.job, l.row.data());
    benchmark::DoNotOptimize(l.row.data());
    benchmark::ClobberMemory();
  }
  // Source bytes are counted, and 1024 pixels are 1024 bytes at 8 bits but 512 in four planes.
  // Rates of different formats are therefore not comparable as pixels a second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * l.job.lineBytes);
}

void EightBitToPlanar(benchmark::State& s) { convert(s, FamilySixteen, 8, 1); }
void EightBitToMono(benchmark::State& s) { convert(s, FamilyTwo, 8, 1); }
void EightBitToCga(benchmark::State& s) { convert(s, FamilyFour, 8, 1); }
void EightBitToByte(benchmark::State& s) { convert(s, FamilyByte, 8, 1); }
void FourPlanesToPlanar(benchmark::State& s) { convert(s, FamilySixteen, 1, 4); }
void FourPlanesToByte(benchmark::State& s) { convert(s, FamilyByte, 1, 4); }
void FourPlanesToMono(benchmark::State& s) { convert(s, FamilyTwo, 1, 4); }
void FourPlanesToCga(benchmark::State& s) { convert(s, FamilyFour, 1, 4); }
void OneBitToByte(benchmark::State& s) { convert(s, FamilyByte, 1, 1); }
void TwoBitToByte(benchmark::State& s) { convert(s, FamilyByte, 2, 1); }

// Rows of a 4000-pixel photo, mapped to the 16 EGA colours as a load maps them
// (its palette made up of colours spread over the whole cube).
void eightBitPhotoToPlanar(benchmark::State& state, bool shuffles, bool wide) {
  constexpr int Width = 4000, Rows = 32;
  static const std::vector<uint8_t> cloud = photo::cloud(Width, Rows);
  uint8_t palette[256 * 3];
  // Hashed from the index alone, so the palette is the same in every run.
  for (int i = 0; i < 256 * 3; ++i) palette[i] = static_cast<uint8_t>(photo::hash(uint32_t(i), 3, 5));
  mapToEgaColours(palette);
  RowJob job;
  job.lineBytes = Width;
  job.bytesPerLine = Width;
  job.planes = 1;
  job.width = Width;
  job.bufferPlanes = 4;
  // 500 bytes a plane for 4000 pixels, hence 2000 for the four planes of a row.
  job.planeRowBytes = (Width + 7) / 8;
  job.rowBytes = 4u * job.planeRowBytes;
  std::vector<uint8_t> row(job.rowBytes);
  const RowConvert fn = chooseRowConvert(FamilySixteen, FormatD);
  // Both switches are global: they are put back after the loop, so that later benchmarks find the
  // host's own settings.
  const bool was = convertRowsWithShuffles, wasWide = convertRowsWithWideShuffles;
  convertRowsWithShuffles = shuffles;
  convertRowsWithWideShuffles = wide;
  int y = 0;
  for (auto _ : state) {
    job.line = cloud.data() + size_t(y) * Width;
    // Each iteration takes the next row and goes back to row 0 after row 31, so the timing does
    // not rest on a single row's pixels.
    y = (y + 1) % Rows;
    fn(job, row.data());
    benchmark::DoNotOptimize(row.data());
    benchmark::ClobberMemory();
  }
  convertRowsWithShuffles = was;
  convertRowsWithWideShuffles = wasWide;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Width);
}
// Passes the switches as they stand, which leaves the choice made for this processor unchanged.
void EightBitPhotoToPlanar(benchmark::State& s) {
  eightBitPhotoToPlanar(s, convertRowsWithShuffles, convertRowsWithWideShuffles);
}
// The same as on a processor with 16-byte shuffles only, and with none.
void EightBitPhotoToPlanarNarrow(benchmark::State& s) {
  // The call below turns shuffles on, which must not happen where they are off for this processor.
  if (!convertRowsWithShuffles) return s.SkipWithError("no byte shuffles here");
  eightBitPhotoToPlanar(s, true, false);
}
void EightBitPhotoToPlanarPlain(benchmark::State& s) { eightBitPhotoToPlanar(s, false, false); }

BENCHMARK(EightBitToPlanar);
BENCHMARK(EightBitPhotoToPlanar);
BENCHMARK(EightBitPhotoToPlanarNarrow);
BENCHMARK(EightBitPhotoToPlanarPlain);
BENCHMARK(EightBitToMono);
BENCHMARK(EightBitToCga);
BENCHMARK(EightBitToByte);
BENCHMARK(FourPlanesToPlanar);
BENCHMARK(FourPlanesToByte);
BENCHMARK(FourPlanesToMono);
BENCHMARK(FourPlanesToCga);
BENCHMARK(OneBitToByte);
BENCHMARK(TwoBitToByte);

}  // namespace
