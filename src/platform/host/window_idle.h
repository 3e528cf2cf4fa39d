// How long the window may sleep while the program waits: short while the user
// is busy, longer once the user has been quiet for a moment, and never past a
// frame that is waiting for its turn.
#pragma once
#include <cstdint>

// Quiet time after the last input from which the longer sleep applies.
constexpr int64_t WindowQuietAfterMs = 250;
constexpr int WindowBusySleepMs = 1;
constexpr int WindowQuietSleepMs = 10;

// msSinceInput: time since the user last gave input. framePending: the screen
// changed but its frame waits for the frame interval, due in msUntilFrameDue.
// Only the user's input counts as activity: a program that redraws on its own
// (a blinking cursor) must not keep the window waking every millisecond.
int windowIdleTimeoutMs(int64_t msSinceInput, bool framePending, int64_t msUntilFrameDue);
