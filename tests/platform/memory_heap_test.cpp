// Tests of the program heap: sizes, first fit, merging, largest free block,
// refused frees, and making a block present without changing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/cores/cores.h"
#include "platform/memory/heap.h"

namespace {

constexpr size_t Arena = 64 * 1024;

class Heap : public ::testing::Test {
 protected:
  void SetUp() override { heapInit(Arena); }
  void TearDown() override { heapInit(16384 * 1024); }
};

TEST_F(Heap, SizesAtTheEdges) {
  EXPECT_EQ(heapSize(), Arena);
  EXPECT_EQ(heapLargestFree(), Arena);
  EXPECT_EQ(heapAlloc(0), nullptr);
  EXPECT_EQ(heapAlloc(Arena + 1), nullptr);
  void* all = heapAlloc(Arena);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(heapLargestFree(), 0u);
  EXPECT_EQ(heapAlloc(1), nullptr);
  heapFree(all, Arena);
  EXPECT_EQ(heapTotalFree(), Arena);
}

TEST_F(Heap, LargestFreeBlockIsHonest) {
  // Three blocks, the middle one freed: the hole and the tail are separate, and
  // a request of exactly the reported size must succeed while one byte more fails.
  uint8_t* a = static_cast<uint8_t*>(heapAlloc(1000));
  uint8_t* b = static_cast<uint8_t*>(heapAlloc(30000));
  uint8_t* c = static_cast<uint8_t*>(heapAlloc(20000));
  ASSERT_TRUE(a && b && c);
  heapFree(b, 30000);
  size_t largest = heapLargestFree();
  EXPECT_GE(largest, 30000u);
  EXPECT_LT(largest, Arena - 1000 - 20000);
  EXPECT_EQ(heapAlloc(largest + 1), nullptr);
  void* fit = heapAlloc(largest);
  EXPECT_NE(fit, nullptr);
  EXPECT_LE(heapLargestFree(), largest);
}

TEST_F(Heap, FirstFitReusesTheEarliestHole) {
  void* a = heapAlloc(4096);
  void* b = heapAlloc(4096);
  void* c = heapAlloc(4096);
  heapFree(a, 4096);
  heapFree(c, 4096);
  EXPECT_EQ(heapAlloc(100), a);
  (void)b;
}

TEST_F(Heap, NeighboursMergeInAnyFreeOrder) {
  const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}};
  for (const auto& order : orders) {
    heapInit(Arena);
    void* blocks[4];
    for (void*& b : blocks) b = heapAlloc(Arena / 4);
    ASSERT_EQ(heapLargestFree(), 0u);
    for (int i : order) heapFree(blocks[i], Arena / 4);
    EXPECT_EQ(heapLargestFree(), Arena) << "free order " << order[0] << order[1] << order[2] << order[3];
    EXPECT_EQ(heapTotalFree(), Arena);
  }
}

TEST_F(Heap, BlocksAreAlignedAndDoNotOverlap) {
  std::vector<std::pair<uint8_t*, size_t>> blocks;
  for (size_t size : {1u, 3u, 17u, 100u, 15u, 64u, 2u}) {
    uint8_t* p = static_cast<uint8_t*>(heapAlloc(size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    std::memset(p, 0xAB, size);
    blocks.emplace_back(p, size);
  }
  std::sort(blocks.begin(), blocks.end());
  for (size_t i = 1; i < blocks.size(); ++i)
    EXPECT_GE(blocks[i].first, blocks[i - 1].first + blocks[i - 1].second);
}

TEST_F(Heap, RefusedFreesLeaveTheHeapIntact) {
  void* a = heapAlloc(256);
  void* b = heapAlloc(256);
  heapFree(a, 256);
  size_t freeBefore = heapTotalFree();
  heapFree(a, 256);   // twice
  EXPECT_EQ(heapTotalFree(), freeBefore);
  uint8_t outside[32];
  heapFree(outside, sizeof outside);   // never from the heap
  EXPECT_EQ(heapTotalFree(), freeBefore);
  heapFree(static_cast<uint8_t*>(b) + 8, 16);   // inside a block, misaligned
  EXPECT_EQ(heapTotalFree(), freeBefore);
  heapFree(nullptr, 10);
  EXPECT_EQ(heapTotalFree(), freeBefore);
  // The first block, freed once, is still handed out once only.
  EXPECT_EQ(heapAlloc(256), a);
  EXPECT_NE(heapAlloc(256), a);
}

TEST_F(Heap, InitAgainStartsEmpty) {
  ASSERT_NE(heapAlloc(1000), nullptr);
  heapInit(32 * 1024);
  EXPECT_EQ(heapSize(), 32u * 1024);
  EXPECT_EQ(heapLargestFree(), 32u * 1024);
}

}  // namespace

// Making a block present touches every page of it on the cores: what it holds,
// and what its neighbours hold, stays. Sizes off the host page and the 2 MB
// part each core takes, blocks that start inside a page, and commits begun and
// left running, one after another, while this thread works on.
TEST_F(Heap, CommitKeepsTheContents) {
  heapInit(size_t(16) << 20);
  const size_t sizes[] = {1, 15, 4095, 4097, 65536, (size_t(2) << 20) - 1, (size_t(2) << 20) + 4097,
                          (size_t(5) << 20) + 3};
  enum How { Whole, Begun, TwoBegun };
  const uint32_t saved = coreLimit;
  for (const How how : {Whole, Begun, TwoBegun})
    for (const uint32_t limit : {0u, 1u})
      for (const size_t size : sizes) {
        coreLimit = limit;
        uint8_t* before = static_cast<uint8_t*>(heapAlloc(48));   // the block starts 48 bytes into a page
        uint8_t* block = static_cast<uint8_t*>(heapAlloc(size));
        uint8_t* after = static_cast<uint8_t*>(heapAlloc(32));
        ASSERT_TRUE(before && block && after) << size;
        std::memset(before, 0x5A, 48);
        std::memset(after, 0xA5, 32);
        for (size_t i = 0; i < size; ++i) block[i] = uint8_t(i * 131 + (i >> 12));
        if (how == Whole) {
          heapCommit(block, size);
        } else {
          heapCommitStart(block, size);
          if (how == TwoBegun) heapCommitStart(after, 32);   // ends the first, then begins
          finishOnCores();
        }
        size_t wrong = size;
        for (size_t i = 0; i < size && wrong == size; ++i)
          if (block[i] != uint8_t(i * 131 + (i >> 12))) wrong = i;
        EXPECT_EQ(wrong, size) << "size " << size << ", limit " << limit << ", way " << how << ": first changed byte";
        EXPECT_EQ(std::count(before, before + 48, 0x5A), 48) << size;
        EXPECT_EQ(std::count(after, after + 32, uint8_t(0xA5)), 32) << size;
        heapCommit(block, 0);   // nothing to make present
        heapCommit(nullptr, size);
        heapFree(after, 32);
        heapFree(block, size);
        heapFree(before, 48);
      }
  coreLimit = saved;
}

#ifdef VANTOLY_SANITIZE
namespace {

// Under the sanitizer, touching freed heap memory or the rounding slack behind a
// block is caught at once instead of corrupting a neighbour.
TEST(HeapDeathTest, FreeMemoryAndSlackArePoisoned) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    void (*touch)();
  };
  const Case cases[] = {
      {"freed block", [] {
         heapInit(4096);
         volatile uint8_t* p = static_cast<uint8_t*>(heapAlloc(64));
         heapFree(const_cast<uint8_t*>(p), 64);
         p[0] = 1;
       }},
      {"slack after a block", [] {
         heapInit(4096);
         volatile uint8_t* p = static_cast<uint8_t*>(heapAlloc(10));
         p[12] = 1;
       }},
      {"never handed out", [] {
         heapInit(4096);
         volatile uint8_t* p = static_cast<uint8_t*>(heapAlloc(16));
         p[100] = 1;
       }},
  };
  for (const Case& c : cases) EXPECT_DEATH(c.touch(), "use-after-poison") << c.what;
  heapInit(16384 * 1024);
}

}  // namespace
#endif
