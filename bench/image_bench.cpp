// Speed of the picture operations: a full view blitted in each screen
// layout, and pixel reads as printing does them.
#include <benchmark/benchmark.h>

#include <vector>

#include "image/image_ops.h"
#include "platform/video/adapter.h"

namespace {

// Builds made-up pictures and times the picture operations on them. picture() returns a buffer
// with a header followed by the rows of all planes. chooseImageOps sets the shared imageOps up for
// a driver and mode, and selectImage then names the picture, so the calls must come in that order.
// getPixel and copyRect take no picture argument and work on the one last selected, whose vector
// must stay alive meanwhile.
std::vector<uint8_t> picture(uint16_t planeRowBytes, int planes, int rows) {
  std::vector<uint8_t> p(ImageHeaderBytes + static_cast<size_t>(planeRowBytes) * planes * rows);
  // The header takes the last row's index, not the number of rows: 480 rows are stored as 479.
  setImageHeader(p.data(), planeRowBytes, static_cast<uint16_t>(rows - 1));
  for (size_t i = ImageHeaderBytes; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 31);
  return p;
}

void blit(benchmark::State& state, int driver, int mode, uint16_t planeRowBytes, int depth, int width, int rows) {
  videoReset(AdapterConfig{});
  const std::vector<uint8_t> pic = picture(planeRowBytes, depth, rows);
  chooseImageOps(driver, mode);
  imageOps.selectImage(pic.data(), screenRowBytes, static_cast<uint8_t>(depth));
  imageOps.prepareBlit(screenRowBytes, static_cast<uint8_t>(depth));
  imageOps.setWindow(1, 0, 0, width, rows);
  for (auto _ : state) {
    imageOps.blitRows(1, 0, 0, pic.data());
    benchmark::ClobberMemory();
  }
  // The header is not part of what is blitted, so its bytes are left out of the rate.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pic.size() - ImageHeaderBytes));
}

// At one bit a pixel, 640 pixels take 80 bytes in each of the four planes.
void BlitPlanar640x480(benchmark::State& s) { blit(s, 9, 2, 80, 4, 640, 480); }
void BlitByte320x200(benchmark::State& s) { blit(s, 16, 0, 320, 1, 320, 200); }
void BlitCga320x200(benchmark::State& s) { blit(s, 1, 1, 80, 2, 320, 200); }
void BlitMono640x480(benchmark::State& s) { blit(s, 2, 5, 80, 1, 640, 480); }

void GetPixelPlanar640x480(benchmark::State& state) {
  const std::vector<uint8_t> pic = picture(80, 4, 480);
  chooseImageOps(9, 2);
  imageOps.selectImage(pic.data(), screenRowBytes, 4);
  for (auto _ : state) {
    unsigned sum = 0;
    // Every fourth row is read, 120 rows of 640 pixels, which is the item count below.
    for (int y = 0; y < 480; y += 4)
      for (int x = 0; x < 640; ++x) sum += imageOps.getPixel(x, y);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 640 * 120);
}

// The writer takes one row at a time; an unaligned start column shifts every byte.
void CopyRectRowPlanarUnaligned(benchmark::State& state) {
  const std::vector<uint8_t> pic = picture(80, 4, 480);
  chooseImageOps(9, 2);
  imageOps.selectImage(pic.data(), screenRowBytes, 4);
  // Columns 3 to 639 are 637 pixels, which still need 80 bytes in each of the four planes.
  std::vector<uint8_t> out(4 * 80);
  int y = 0;
  for (auto _ : state) {
    imageOps.copyRect(3, y, 639, y, out.data());
    benchmark::DoNotOptimize(out.data());
    // The row wraps from 479 to 0, so the copy stays inside the picture for any number of
    // iterations.
    y = (y + 1) % 480;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4 * 80);
}

BENCHMARK(CopyRectRowPlanarUnaligned);
BENCHMARK(BlitPlanar640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlitByte320x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlitCga320x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlitMono640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetPixelPlanar640x480)->Unit(benchmark::kMicrosecond);

}  // namespace
