// Huge blocks over the flat program heap: one heap block per request.
#include "image/huge.h"

#include "platform/memory/heap.h"

void initHugeBlocks() {}

void hugeAlloc(HugePtr& p, uint32_t size) {
  if (p != nullptr) return;
  if (size == 0) return;
  // Refused only when no free block is large enough; the heap says so honestly.
  if (heapLargestFree() < size) return;
  p = static_cast<HugePtr>(heapAlloc(size));
}

void hugeFree(HugePtr& p, uint32_t size) {
  if (p == nullptr) return;
  if (size != 0) heapFree(p, size);
  p = nullptr;
}

HugePtr hugeAdd(HugePtr p, int32_t delta) { return p + delta; }

const uint8_t* hugeAdd(const uint8_t* p, int32_t delta) { return p + delta; }

int32_t hugeDiff(const uint8_t* a, const uint8_t* b) { return static_cast<int32_t>(a - b); }

uint32_t hugeDistance(const uint8_t* a, const uint8_t* b) {
  int32_t d = hugeDiff(a, b);
  return d < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(d)) : static_cast<uint32_t>(d);
}
