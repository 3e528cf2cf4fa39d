// Benchmarks of loadPcx on 4000 x 3000 photo-like pictures (bench/photo_like.h):
// 8 bits a pixel in VGAHigh and MCGA256, its 16-colour copy in four planes in
// VGAHigh and the other layouts. The files are written once into a temporary
// directory; tools/pcx_speed.sh times the whole program on ImageMagick's own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/listing.h"
#include "image/huge.h"
#include "image/image_ops.h"
#include "image/palette.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_io.h"
#include "pcx/pcx_reader.h"
#include "photo_like.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/video/adapter.h"
#include "screen/layout.h"
#include "screen/video_modes.h"

namespace {
constexpr int Width = 4000, Height = 3000;
// The directory has a fixed name and nothing here removes it, so the pictures stay for later runs
// of the program.
const std::filesystem::path BenchDir = "/tmp/vantoly-pcx-bench-photo";

// Writes one PCX file: the header, then every line encoded on its own, and for the 8-bit picture a
// palette at the end. An existing file is kept whatever it holds, so a change to the picture or to
// the encoder takes effect only once the old file is deleted.
void writePicture(const char* name, bool planar) {
  const std::filesystem::path path = BenchDir / name;
  if (std::filesystem::exists(path)) return;
  PcxHeader h;
  h.Manufacturer = 10;
  h.Version = 5;
  h.Encoding = 1;
  h.BitsPerPixel = uint8_t(planar ? 1 : 8);
  h.NPlanes = uint8_t(planar ? 4 : 1);
  h.Xmax = Width - 1;
  h.Ymax = Height - 1;
  // The length of one plane's line: 4000 / 8 = 500 bytes in the planar file, so its four planes
  // make a line of 2000 bytes. The division is exact because Width is a multiple of 8.
  h.BytesPerLine = uint16_t(planar ? Width / 8 : Width);
  for (int i = 0; i < 48; ++i) h.Colormap[i] = uint8_t(i * 5);
  uint8_t head[PcxHeaderSize];
  storePcxHeader(h, head);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(head), PcxHeaderSize);
  // Made only when a file is missing, and kept for the second picture, so both files show the same
  // cloud.
  static const std::vector<uint8_t> cloud = photo::cloud(Width, Height);
  // Twice the line is the worst case of the encoding: a lone byte of C0h or more needs a count
  // byte before it.
  std::vector<uint8_t> line(size_t(h.BytesPerLine) * h.NPlanes), code(line.size() * 2);
  for (int y = 0; y < Height; ++y) {
    // The planar branch only sets bits, so those of the line before must be cleared.
    std::fill(line.begin(), line.end(), 0);
    for (int x = 0; x < Width; ++x) {
      const uint8_t full = cloud[size_t(y) * Width + size_t(x)];
      const uint8_t v = planar ? uint8_t(full >> 4) : full;
      if (!planar) {
        line[size_t(x)] = v;
        continue;
      }
      // Bit k of the colour goes to plane k, with the leftmost pixel in the highest bit. For x =
      // 10 and colour 5, the mask 20h is set in byte 1 (plane 0) and byte 1001 (plane 2).
      for (int k = 0; k < 4; ++k)
        if (v & (1 << k)) line[size_t(k * h.BytesPerLine + x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
    // The planes of a line are encoded together, but no run crosses into the next line.
    const size_t n = encodePcxRun(line.data(), line.size(), code.data());
    out.write(reinterpret_cast<const char*>(code.data()), std::streamsize(n));
  }
  // The 256-colour palette follows the picture data: a marker byte of 12, then three bytes a
  // colour. The values wrap at 256, so colour 100 gets 44, 45 and 46.
  if (!planar) {
    out.put(12);
    for (int i = 0; i < 768; ++i) out.put(char(i % 256));
  }
}

// Stays false after a failed set-up, so the next benchmark tries the set-up again.
bool machineReady = false;
bool setUpMachine() {
  std::filesystem::create_directories(BenchDir);
  writePicture("BYTES.PCX", false);
  writePicture("PLANES.PCX", true);
  heapInit(size_t(32) << 20);
  initHugeBlocks();
  videoReset(AdapterConfig{});
  mouseInstall(false);
  // Drive C is mapped to the benchmark directory; the current path set below is its root.
  const std::string map = "C=" + BenchDir.string();
  char error[128];
  if (!dosInit(map.c_str(), error, sizeof error)) return false;
  initVideoDrivers();
  registerGraphics();
  buildStartPalettes();
  initPalettes();
  initPcxState();
  std::snprintf(currentPath, sizeof currentPath, "C:\\");
  return true;
}

void loadIn(benchmark::State& state, int modeIndex, const char* name) {
  if (!machineReady) machineReady = setUpMachine();
  if (!machineReady) {
    state.SkipWithError("machine set-up failed");
    return;
  }
  // The library may call a benchmark several times while it looks for an iteration count, so each
  // call first drops any picture and graphics mode still there.
  releasePicture();
  if (graphicsActive()) leaveGraphics();
  if (!enterVideoMode(modeIndex)) {
    state.SkipWithError("mode not entered");
    return;
  }
  // Must follow enterVideoMode, since the driver and mode passed here are those of the mode just
  // entered.
  chooseImageOps(currentDriver, currentMode);
  computeLayout();
  std::snprintf(currentFileName, sizeof currentFileName, "%s", name);
  for (auto _ : state) {
    // More colours than the mode shows: the warning's answer waits in the keyboard.
    keyboardClear();
    // One key is waiting at the start of each load, because the queue was emptied just before.
    keyboardPush(0x184F);
    if (!loadPcx(name)) state.SkipWithError("load failed");
  }
  releasePicture();
  leaveGraphics();
}

void BM_Load8BitVgaHigh(benchmark::State& state) { loadIn(state, ModeVgaHigh, "BYTES"); }
void BM_Load8BitMcga256(benchmark::State& state) { loadIn(state, ModeMcga256, "BYTES"); }
void BM_LoadFourPlanesVgaHigh(benchmark::State& state) { loadIn(state, ModeVgaHigh, "PLANES"); }
// The same four-plane file into the byte, 2-bit and 1-bit layouts.
void BM_LoadFourPlanesMcga256(benchmark::State& state) { loadIn(state, ModeMcga256, "PLANES"); }
void BM_LoadFourPlanesCgaMed(benchmark::State& state) { loadIn(state, ModeCgaMed, "PLANES"); }
void BM_LoadFourPlanesMcgaHigh(benchmark::State& state) { loadIn(state, ModeMcgaHigh, "PLANES"); }
BENCHMARK(BM_Load8BitVgaHigh)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Load8BitMcga256)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadFourPlanesVgaHigh)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadFourPlanesMcga256)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadFourPlanesCgaMed)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadFourPlanesMcgaHigh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
