// The emulated PC's program heap: one fixed-size arena, as DOS gives a program,
// so that "largest free block" and "not enough memory" behave as on the real machine.
#pragma once
#include <cstddef>
#include <cstdint>

// Sets up the heap with the given size in bytes (machine setting memory=KB).
// Frees everything held before.
void heapInit(size_t bytes);

// Allocates a block (16-byte aligned, first fit); nullptr when no free block is
// large enough. Size 0 gives nullptr. Sizes are kept in 16-byte units, so a request
// of exactly heapLargestFree() bytes always succeeds.
void* heapAlloc(size_t bytes);

// Returns a block to the heap; the caller passes the size it allocated. nullptr does
// nothing; a block the heap does not hold, or one already free, is refused with a
// message on stderr (merging it would hand the same memory out twice).
void heapFree(void* block, size_t bytes);

// Size of the largest block heapAlloc could hand out now.
size_t heapLargestFree();

// Sum of all free space.
size_t heapTotalFree();

// Total size of the arena.
size_t heapSize();

// Makes a block's memory present now, on all cores, keeping what it holds: the
// first writes to a large block then do not each wait for the host to find a
// page, which costs a large picture's load more than its decoding.
void heapCommit(void* block, size_t bytes);
// The same, begun on the cores and left running so that this thread can go on
// with other work; finishOnCores (or the next job on the cores) ends it.
void heapCommitStart(void* block, size_t bytes);
