// Speed of the run-length decoder in memory, in decoded bytes a second, on
// photo-like pictures: 8-bit lines (4000 pixels) of the cloud and of the grain
// (whose runs are those of a real reduced photo), four-plane lines (4 x 500
// bytes), and a drawing of long runs for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "pcx/pcx_decode.h"
#include "pcx/pcx_io.h"
#include "platform/cores/cores.h"
#include "photo_like.h"

namespace {

constexpr int Width = 4000, Rows = 600;

struct Encoded {
  std::vector<uint8_t> code;
  uint32_t lineBytes = 0;
  int rows = 0;
};

Encoded encode(const std::vector<uint8_t>& lines, uint32_t lineBytes) {
  Encoded e;
  e.lineBytes = lineBytes;
  e.rows = int(lines.size() / lineBytes);
  e.code.resize(lines.size() * 2);
  size_t n = 0;
  for (int y = 0; y < e.rows; ++y) n += encodePcxRun(lines.data() + size_t(y) * lineBytes, lineBytes, e.code.data() + n);
  e.code.resize(n);
  return e;
}

// The cloud as four planes of one bit: the top four bits of each colour number.
std::vector<uint8_t> fourPlanes(const std::vector<uint8_t>& px) {
  const uint32_t bpl = Width / 8;
  std::vector<uint8_t> lines(size_t(Rows) * bpl * 4, 0);
  for (int y = 0; y < Rows; ++y)
    for (int x = 0; x < Width; ++x) {
      const int v = px[size_t(y) * Width + size_t(x)] >> 4;
      for (int k = 0; k < 4; ++k)
        if (v & (1 << k)) lines[(size_t(y) * 4 + size_t(k)) * bpl + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
  return lines;
}

std::vector<uint8_t> drawing() {
  std::vector<uint8_t> px(size_t(Width) * Rows);
  for (int y = 0; y < Rows; ++y)
    for (int x = 0; x < Width; ++x) px[size_t(y) * Width + size_t(x)] = uint8_t((x / 97 + y / 41) * 23);
  return px;
}

void decodeAll(benchmark::State& state, const Encoded& e) {
  std::vector<uint8_t> line(e.lineBytes);
  for (auto _ : state) {
    uint32_t pos = 0;
    for (int y = 0; y < e.rows; ++y) {
      const RunDecode r = decodeRuns(e.code.data() + pos, uint32_t(e.code.size()) - pos, line.data(), e.lineBytes);
      pos += r.used;
      benchmark::DoNotOptimize(line.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * e.rows * e.lineBytes);
}

// The same without byte shuffles, as on a processor that lacks them.
void decodeAllPlain(benchmark::State& state, const Encoded& e) {
  const bool was = decodeRunsWithShuffles;
  decodeRunsWithShuffles = false;
  decodeAll(state, e);
  decodeRunsWithShuffles = was;
}

void BM_DecodePhoto8Bit(benchmark::State& state) {
  static const Encoded e = encode(photo::cloud(Width, Rows), Width);
  decodeAll(state, e);
}
void BM_DecodeGrain8Bit(benchmark::State& state) {
  static const Encoded e = encode(photo::grain(Width, Rows), Width);
  decodeAll(state, e);
}
void BM_DecodeGrain8BitPlain(benchmark::State& state) {
  static const Encoded e = encode(photo::grain(Width, Rows), Width);
  decodeAllPlain(state, e);
}
void BM_DecodePhotoFourPlanes(benchmark::State& state) {
  static const Encoded e = encode(fourPlanes(photo::cloud(Width, Rows)), Width / 2);
  decodeAll(state, e);
}
void BM_DecodeDrawing8Bit(benchmark::State& state) {
  static const Encoded e = encode(drawing(), Width);
  decodeAll(state, e);
}
void BM_DecodePhoto8BitPlain(benchmark::State& state) {
  static const Encoded e = encode(photo::cloud(Width, Rows), Width);
  decodeAllPlain(state, e);
}
// Finding where each line's codes end without decoding them, as the loader does
// for the lines it hands to the cores.
void BM_SkipPhoto8Bit(benchmark::State& state) {
  static const Encoded e = encode(photo::cloud(Width, Rows), Width);
  for (auto _ : state) {
    uint32_t pos = 0;
    for (int y = 0; y < e.rows; ++y) pos += skipRuns(e.code.data() + pos, uint32_t(e.code.size()) - pos, e.lineBytes).used;
    benchmark::DoNotOptimize(pos);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * e.rows * e.lineBytes);
}
// The loader's way with a large picture: the lines' starts found first, then
// eight lines a part decoded on all the host's cores into the picture rows.
struct CoreDecode {
  const Encoded* e;
  std::vector<uint32_t> starts;
  std::vector<uint8_t> rows;
};
void decodeLinesPart(void* context, uint32_t part, uint32_t) {
  CoreDecode& d = *static_cast<CoreDecode*>(context);
  const uint32_t size = uint32_t(d.e->code.size());
  for (uint32_t y = part * 8; y < std::min<uint32_t>(uint32_t(d.e->rows), part * 8 + 8); ++y)
    decodeRuns(d.e->code.data() + d.starts[y], size - d.starts[y], d.rows.data() + size_t(y) * d.e->lineBytes,
               d.e->lineBytes);
}
void BM_DecodePhoto8BitOnCores(benchmark::State& state) {
  static const Encoded e = encode(photo::cloud(Width, Rows), Width);
  CoreDecode d{&e, {}, std::vector<uint8_t>(size_t(e.rows) * e.lineBytes)};
  for (uint32_t y = 0, pos = 0; y < uint32_t(e.rows); ++y) {
    d.starts.push_back(pos);
    pos += skipRuns(e.code.data() + pos, uint32_t(e.code.size()) - pos, e.lineBytes).used;
  }
  for (auto _ : state) {
    runOnCores(decodeLinesPart, &d, (uint32_t(e.rows) + 7) / 8);
    benchmark::DoNotOptimize(d.rows.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * e.rows * e.lineBytes);
  state.counters["cores"] = coreCount();
}
BENCHMARK(BM_DecodePhoto8BitOnCores)->UseRealTime();
BENCHMARK(BM_SkipPhoto8Bit);
BENCHMARK(BM_DecodePhoto8Bit);
BENCHMARK(BM_DecodePhoto8BitPlain);
BENCHMARK(BM_DecodeGrain8Bit);
BENCHMARK(BM_DecodeGrain8BitPlain);
BENCHMARK(BM_DecodePhotoFourPlanes);
BENCHMARK(BM_DecodeDrawing8Bit);

}  // namespace
