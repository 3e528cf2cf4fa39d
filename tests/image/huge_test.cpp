// Huge blocks: the allocation contracts over the program heap and the linear
// pointer arithmetic.
#include <gtest/gtest.h>

#include "image/huge.h"
#include "platform/memory/heap.h"

namespace {

class HugeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heapInit(640 * 1024);
    initHugeBlocks();
  }
};

TEST_F(HugeTest, BlocksOfEverySizeComeAndGoWithoutLeaking) {
  const uint32_t sizes[] = {1, 65519, 65520, 65521, 153604, 400000};
  for (uint32_t size : sizes) {
    const size_t before = heapTotalFree();
    HugePtr p = nullptr;
    hugeAlloc(p, size);
    ASSERT_NE(p, nullptr) << size;
    // The whole range is usable as one block.
    p[0] = 1;
    p[size - 1] = 2;
    EXPECT_LT(heapTotalFree(), before) << size;
    hugeFree(p, size);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(heapTotalFree(), before) << size;
  }
}

TEST_F(HugeTest, RefusalsLeaveThePointerAndTheHeapAlone) {
  // Size 0 gives nil.
  HugePtr p = nullptr;
  hugeAlloc(p, 0);
  EXPECT_EQ(p, nullptr);

  // One byte more than the largest free block: nil, heap unchanged; exactly it: granted.
  const size_t largest = heapLargestFree();
  const size_t free = heapTotalFree();
  hugeAlloc(p, static_cast<uint32_t>(largest + 1));
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(heapTotalFree(), free);
  EXPECT_EQ(heapLargestFree(), largest);
  hugeAlloc(p, static_cast<uint32_t>(largest));
  ASSERT_NE(p, nullptr);

  // A pointer already set is left as it is, and the heap is not touched.
  HugePtr held = p;
  const size_t afterFirst = heapTotalFree();
  hugeAlloc(p, 100);
  EXPECT_EQ(p, held);
  EXPECT_EQ(heapTotalFree(), afterFirst);
  hugeFree(p, static_cast<uint32_t>(largest));
  EXPECT_EQ(heapTotalFree(), free);
}

TEST_F(HugeTest, FreeingNilOrSizeZero) {
  HugePtr p = nullptr;
  hugeFree(p, 1000);  // nothing happens
  EXPECT_EQ(p, nullptr);
  const size_t free = heapTotalFree();
  hugeAlloc(p, 64);
  ASSERT_NE(p, nullptr);
  HugePtr copy = p;
  hugeFree(p, 0);     // only forgets the pointer
  EXPECT_EQ(p, nullptr);
  hugeFree(copy, 64);
  EXPECT_EQ(heapTotalFree(), free);
}

TEST_F(HugeTest, PointerArithmeticAcrossSegments) {
  HugePtr base = nullptr;
  hugeAlloc(base, 200000);
  ASSERT_NE(base, nullptr);
  const struct { int32_t from, delta; } cases[] = {
      {0, 0}, {15, 1}, {65535, 1}, {65520, 65520}, {131072, -131072}, {150000, -1}, {1, 199998}};
  for (auto c : cases) {
    HugePtr a = base + c.from;
    HugePtr b = hugeAdd(a, c.delta);
    EXPECT_EQ(b, base + c.from + c.delta);
    EXPECT_EQ(hugeDiff(b, a), c.delta);
    EXPECT_EQ(hugeDiff(a, b), -c.delta);
    EXPECT_EQ(hugeDistance(a, b), hugeDistance(b, a));
    EXPECT_EQ(hugeDistance(a, b), static_cast<uint32_t>(c.delta < 0 ? -c.delta : c.delta));
  }
  hugeFree(base, 200000);
}

}  // namespace
