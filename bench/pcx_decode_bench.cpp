// Speed of the run-length decoder in memory, in decoded bytes a second, on
// photo-like pictures: 8-bit lines (4000 pixels) and four-plane lines (4 x 500
// bytes), and on a drawing of long runs for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "pcx/pcx_decode.h"
#include "pcx/pcx_io.h"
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

void BM_DecodePhoto8Bit(benchmark::State& state) {
  static const Encoded e = encode(photo::cloud(Width, Rows), Width);
  decodeAll(state, e);
}
void BM_DecodePhotoFourPlanes(benchmark::State& state) {
  static const Encoded e = encode(fourPlanes(photo::cloud(Width, Rows)), Width / 2);
  decodeAll(state, e);
}
void BM_DecodeDrawing8Bit(benchmark::State& state) {
  static const Encoded e = encode(drawing(), Width);
  decodeAll(state, e);
}
BENCHMARK(BM_DecodePhoto8Bit);
BENCHMARK(BM_DecodePhotoFourPlanes);
BENCHMARK(BM_DecodeDrawing8Bit);

}  // namespace
