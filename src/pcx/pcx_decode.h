// PCX run-length decoding of bytes already in memory: the inner loop of the
// reader, kept apart from the file buffering around it.
#pragma once
#include <cstdint>

struct RunDecode {
  uint32_t used = 0;   // input bytes taken, always whole codes
  uint32_t made = 0;   // output bytes written
};

// Decodes in[0, avail) into out until want bytes are made. A run that goes past
// want is cut there and its code counts as used. Stops early, with used < avail,
// only when the last input byte is a run byte whose value has not arrived yet.
// Reads nothing outside in[0, avail) and writes nothing outside out[0, want).
RunDecode decodeRuns(const uint8_t* in, uint32_t avail, uint8_t* out, uint32_t want);

// What decodeRuns would give for the same input, without writing anything:
// finds where a line's codes end, many times faster than decoding them.
RunDecode skipRuns(const uint8_t* in, uint32_t avail, uint32_t want);

// The decoded size of each 64-byte block of base[0, length), for finding lines
// quickly in input read ahead. base and length lie on whole codes. sizes[j]
// counts the bytes the codes starting in block j make (whole runs); bit 15 is
// set when block j's first byte is the value of a code ending block j - 1.
struct BlockSums {
  const uint8_t* base = nullptr;
  uint32_t length = 0;
  const uint16_t* sizes = nullptr;
};
// Fills sizes[first, last); blocks apart can be summed side by side. False when
// no code boundary is found near block first (then its sizes are not set).
bool sumBlocks(const uint8_t* base, uint32_t length, uint32_t first, uint32_t last, uint16_t* sizes);
// What skipRuns(base + at, avail - at, want) gives, through the sizes where
// they reach; at lies on a whole code and avail is at least sums.length.
RunDecode skipRunsSummed(const BlockSums& sums, uint32_t at, uint32_t avail, uint32_t want);

// Whether decodeRuns uses byte shuffles (set at start-up when the processor has
// them). The plain path gives the same results; the tests run both.
extern bool decodeRunsWithShuffles;
