// Speed of the DOS layer: 512-byte block reads and writes of a large file, and a directory search over many host names.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace {

// Measures the DOS file calls against a real host directory. BenchDrive makes a temporary
// directory, map() presents it as drive C:, and the destructor shuts the DOS layer down and
// deletes the directory. Each benchmark has its own drive, so files of one never reach the next.
// Host files that a benchmark needs are written before map(), and the timed loops then work
// through the DOS calls alone.
struct BenchDrive {
  std::filesystem::path dir;
  BenchDrive() {
    char pattern[] = "/tmp/vantoly-dosbench-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable
    // array. On failure dir stays empty, which both map() and the destructor test.
    if (::mkdtemp(pattern)) dir = pattern;
  }
  ~BenchDrive() {
    dosShutdown();
    // With an error code remove_all reports a failed removal there instead of throwing, which a
    // destructor must not do.
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
  bool map() {
    std::string map = "C=" + dir.string();
    char error[256];
    return !dir.empty() && dosInit(map.c_str(), error, sizeof error);
  }
};

void BM_Read512Blocks16MB(benchmark::State& state) {
  BenchDrive drive;
  constexpr size_t FileSize = 16u << 20;
  {
    std::vector<char> bytes(FileSize);
    // The term i >> 9 makes neighbouring blocks differ. Without it all blocks would be equal,
    // because 512 * 31 = 15872 is a multiple of 256.
    for (size_t i = 0; i < FileSize; ++i) bytes[i] = static_cast<char>(i * 31 + (i >> 9));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the drive is mapped.
    std::ofstream(drive.dir / "BIG.PCX", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(FileSize));
  }
  if (!drive.map()) {
    state.SkipWithError("cannot map the drive");
    return;
  }
  uint8_t block[512];
  uint64_t sum = 0;
  for (auto _ : state) {
    int h = -1;
    if (dosOpen("C:\\BIG.PCX", OpenRead, h) != 0) {
      state.SkipWithError("cannot open");
      break;
    }
    // The loop ends on an error or on a read of 0 bytes, which marks the end of the file. The 16
    // MB make 32768 full blocks, and adding the last byte of each keeps the data in use.
    uint16_t done = 0;
    while (dosRead(h, block, sizeof block, done) == 0 && done > 0) sum += block[done - 1];
    dosClose(h);
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileSize));
}
BENCHMARK(BM_Read512Blocks16MB)->Unit(benchmark::kMillisecond);

void BM_Write512Blocks16MB(benchmark::State& state) {
  BenchDrive drive;
  constexpr size_t FileSize = 16u << 20;
  if (!drive.map()) {
    state.SkipWithError("cannot map the drive");
    return;
  }
  uint8_t block[512];
  for (size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<uint8_t>(i);
  for (auto _ : state) {
    int h = -1;
    if (dosCreate("C:\\OUT.PCX", 0, h) != 0) {
      state.SkipWithError("cannot create");
      break;
    }
    uint16_t done = 0;
    for (size_t written = 0; written < FileSize; written += sizeof block) dosWrite(h, block, sizeof block, done);
    dosClose(h);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileSize));
}
BENCHMARK(BM_Write512Blocks16MB)->Unit(benchmark::kMillisecond);

void BM_FindOverManyHostNames(benchmark::State& state) {
  BenchDrive drive;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    char name[64];
    // Long lower-case names: every one needs an alias.
    std::snprintf(name, sizeof name, "holiday picture %04d.pcx", i);
    std::ofstream(drive.dir / name) << "x";
  }
  if (!drive.map()) {
    state.SkipWithError("cannot map the drive");
    return;
  }
  int found = 0;
  for (auto _ : state) {
    // One FindData goes through the whole search, since dosFindNext gets nothing else to continue
    // from. A non-zero result ends the search.
    FindData f;
    for (uint16_t c = dosFindFirst("C:\\*.PCX", 0x1F, f); c == 0; c = dosFindNext(f)) ++found;
  }
  benchmark::DoNotOptimize(found);
  // Items are the files created, not the matches counted in found.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_FindOverManyHostNames)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
