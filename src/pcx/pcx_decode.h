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

// Whether decodeRuns uses byte shuffles (set at start-up when the processor has
// them). The plain path gives the same results; the tests run both.
extern bool decodeRunsWithShuffles;
