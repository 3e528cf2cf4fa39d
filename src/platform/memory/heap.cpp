// The program heap: a first-fit arena with a sorted free list kept beside it.
//
// Blocks carry no header (the caller passes the size back on freeing, as the
// program's allocator contract has it), so the free list lives outside the
// arena: sorted by offset, neighbours merged on every free. Sizes are rounded
// up to 16 bytes; under AddressSanitizer free space and rounding slack are
// poisoned so a use after free or an overrun into a neighbour is caught.
#include "platform/memory/heap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/cores/cores.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(VANTOLY_SANITIZE) && defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#define HEAP_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define HEAP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#endif
#endif
#ifndef HEAP_POISON
#define HEAP_POISON(p, n) ((void)(p), (void)(n))
#define HEAP_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr size_t Granule = 16;
// The arena is placed on 2 MB boundaries so that the host can back it with large
// pages: a big picture then costs a few page faults, not thousands.
constexpr size_t LargePage = size_t(2) << 20;

struct FreeBlock {
  size_t offset = 0;
  size_t size = 0;
};

uint8_t* arena = nullptr;
size_t arenaSize = 0;
size_t freeBytes = 0;
std::vector<FreeBlock> freeList;   // sorted by offset, never two adjacent blocks

size_t roundUp(size_t bytes) { return (bytes + Granule - 1) / Granule * Granule; }

void releaseArena() {
  if (arena) {
    HEAP_UNPOISON(arena, arenaSize);
    std::free(arena);
  }
  arena = nullptr;
  arenaSize = 0;
  freeBytes = 0;
  freeList.clear();
}

}  // namespace

void heapInit(size_t bytes) {
  releaseArena();
  size_t size = bytes / Granule * Granule;
  if (size == 0) return;
  const size_t reserved = (size + LargePage - 1) / LargePage * LargePage;
  arena = static_cast<uint8_t*>(std::aligned_alloc(LargePage, reserved));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (arena) ::madvise(arena, reserved, MADV_HUGEPAGE);
#endif
  if (!arena) {
    std::fprintf(stderr, "vantoly: cannot reserve %zu bytes for the program heap\n", size);
    return;
  }
  arenaSize = size;
  freeBytes = size;
  freeList.reserve(64);
  freeList.push_back(FreeBlock{0, size});
  HEAP_POISON(arena, arenaSize);
}

void* heapAlloc(size_t bytes) {
  if (bytes == 0 || bytes > arenaSize) return nullptr;
  size_t need = roundUp(bytes);
  for (size_t i = 0; i < freeList.size(); ++i) {
    FreeBlock& block = freeList[i];
    if (block.size < need) continue;
    uint8_t* result = arena + block.offset;
    block.offset += need;
    block.size -= need;
    if (block.size == 0) freeList.erase(freeList.begin() + static_cast<std::ptrdiff_t>(i));
    freeBytes -= need;
    HEAP_UNPOISON(result, bytes);
    return result;
  }
  return nullptr;
}

void heapFree(void* block, size_t bytes) {
  if (!block) return;
  uint8_t* p = static_cast<uint8_t*>(block);
  size_t size = roundUp(bytes);
  // A block the heap never handed out, or one already free, is refused rather
  // than merged: merging it would hand the same memory out twice.
  uintptr_t at = reinterpret_cast<uintptr_t>(p), base = reinterpret_cast<uintptr_t>(arena);
  if (!arena || at < base || size == 0 || size > arenaSize || at - base > arenaSize - size ||
      (at - base) % Granule != 0) {
    std::fprintf(stderr, "vantoly: heap: freeing a block the heap does not hold\n");
    return;
  }
  size_t offset = at - base;
  size_t lo = 0, hi = freeList.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (freeList[mid].offset < offset) lo = mid + 1; else hi = mid;
  }
  size_t slot = lo;
  bool overlapsPrev = slot > 0 && freeList[slot - 1].offset + freeList[slot - 1].size > offset;
  bool overlapsNext = slot < freeList.size() && offset + size > freeList[slot].offset;
  if (overlapsPrev || overlapsNext) {
    std::fprintf(stderr, "vantoly: heap: freeing a block that is already free\n");
    return;
  }
  HEAP_POISON(p, size);
  freeBytes += size;
  bool joinPrev = slot > 0 && freeList[slot - 1].offset + freeList[slot - 1].size == offset;
  bool joinNext = slot < freeList.size() && offset + size == freeList[slot].offset;
  if (joinPrev && joinNext) {
    freeList[slot - 1].size += size + freeList[slot].size;
    freeList.erase(freeList.begin() + static_cast<std::ptrdiff_t>(slot));
  } else if (joinPrev) {
    freeList[slot - 1].size += size;
  } else if (joinNext) {
    freeList[slot].offset = offset;
    freeList[slot].size += size;
  } else {
    freeList.insert(freeList.begin() + static_cast<std::ptrdiff_t>(slot), FreeBlock{offset, size});
  }
}

size_t heapLargestFree() {
  size_t largest = 0;
  for (const FreeBlock& block : freeList)
    if (block.size > largest) largest = block.size;
  return largest;
}

size_t heapTotalFree() { return freeBytes; }

size_t heapSize() { return arenaSize; }

namespace {
struct CommitJob {
  uint8_t* block = nullptr;
  size_t bytes = 0;
};
constexpr size_t CommitPart = LargePage;
constexpr size_t HostPage = 4096;

void commitPart(void* context, uint32_t part, uint32_t) {
  const CommitJob& job = *static_cast<const CommitJob*>(context);
  const size_t from = size_t(part) * CommitPart, to = std::min(job.bytes, from + CommitPart);
  // One write a host page; ORing 0 keeps the byte.
  for (size_t at = from; at < to; at += HostPage) __atomic_fetch_or(job.block + at, uint8_t(0), __ATOMIC_RELAXED);
  __atomic_fetch_or(job.block + to - 1, uint8_t(0), __ATOMIC_RELAXED);
}
}  // namespace

void heapCommitStart(void* block, size_t bytes) {
  static CommitJob job;   // read by the cores until the job ends
  if (block == nullptr || bytes == 0) return;
  finishOnCores();   // a commit begun before still reads job
  job = CommitJob{static_cast<uint8_t*>(block), bytes};
  startOnCores(commitPart, &job, uint32_t((bytes + CommitPart - 1) / CommitPart));
}

void heapCommit(void* block, size_t bytes) {
  heapCommitStart(block, bytes);
  finishOnCores();
}
