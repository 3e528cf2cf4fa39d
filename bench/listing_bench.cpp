// Benchmark of building the directory listing of a directory with 1000 pictures and 20 sub-directories.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/listing.h"
#include "platform/dos/dos.h"
#include "platform/memory/heap.h"

namespace {

// Times buildListing on a temporary directory mapped as drive C:. The files, sub-directories, heap
// and DOS layer are set up once before the loop. After it the listing is freed, the DOS layer shut
// down and the directory deleted, in that order.
void BM_BuildListing1000(benchmark::State& state) {
  char pattern[] = "/tmp/vantoly-listing-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::filesystem::path dir = pattern;
  for (int i = 0; i < 1000; ++i) {
    char name[16];
    // 7919 has no factor in common with 10000, so the 1000 names all differ and are created out of
    // order: P0000, P7919, P5838.
    std::snprintf(name, sizeof name, "P%04d.PCX", (i * 7919) % 10000);
    std::ofstream(dir / name) << "x";
  }
  for (int i = 0; i < 20; ++i) std::filesystem::create_directories(dir / ("DIR" + std::to_string(i)));
  heapInit(size_t(1) << 20);
  const std::string map = "C=" + dir.string();
  char error[128];
  if (!dosInit(map.c_str(), error, sizeof error)) {
    state.SkipWithError(error);
    return;
  }
  for (auto _ : state) {
    buildListing("C:\\");
    benchmark::DoNotOptimize(listingCount);
  }
  state.counters["items"] = listingCount;
  freeListing();
  dosShutdown();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildListing1000)->Unit(benchmark::kMillisecond);

}  // namespace
