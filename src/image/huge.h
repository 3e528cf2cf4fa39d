// Huge blocks: memory blocks of any size (also above 64 KB) from the program heap,
// addressed as one linear range, with the pointer arithmetic the picture code uses.
#pragma once
#include <cstdint>

// The heap is flat, so a huge block is one heap block and a huge pointer a plain
// byte pointer; the calls keep the contracts the callers rely on:
//   hugeAlloc: does nothing when p is already set; size 0 leaves p nil; p stays nil
//              when the largest free heap block is smaller than size (the only failure).
//   hugeFree:  nil does nothing; the caller passes the size it allocated; p becomes nil.
using HugePtr = uint8_t*;

void hugeAlloc(HugePtr& p, uint32_t size);
void hugeFree(HugePtr& p, uint32_t size);

// Linear pointer arithmetic over a block.
HugePtr hugeAdd(HugePtr p, int32_t delta);
const uint8_t* hugeAdd(const uint8_t* p, int32_t delta);
int32_t hugeDiff(const uint8_t* a, const uint8_t* b);      // a - b
uint32_t hugeDistance(const uint8_t* a, const uint8_t* b); // |a - b|

// Start-up: forget every block (the heap itself is reset by its owner).
void initHugeBlocks();
