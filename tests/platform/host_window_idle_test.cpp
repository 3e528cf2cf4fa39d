// The window's sleep between polls of a waiting program: short only while the
// user is busy, and never past a frame that waits for its turn.
#include <gtest/gtest.h>

#include "platform/host/window_idle.h"

namespace {

TEST(WindowIdle, SleepFollowsTheUserAndPendingFrames) {
  struct Case { const char* what; int64_t sinceInput; bool framePending; int64_t untilFrame; int timeout; };
  const Case cases[] = {
      {"user typing", 0, false, 0, WindowBusySleepMs},
      {"user just quiet enough", WindowQuietAfterMs, false, 0, WindowBusySleepMs},
      {"user quiet", WindowQuietAfterMs + 1, false, 0, WindowQuietSleepMs},
      // A blinking cursor redraws without input: only its frame shortens the long sleep.
      {"frame due soon", 60000, true, 4, 4},
      {"frame due later than the sleep", 60000, true, 15, WindowQuietSleepMs},
      {"frame already due", 60000, true, -3, WindowBusySleepMs},
      {"frame due while the user is busy", 10, true, 7, WindowBusySleepMs},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowIdleTimeoutMs(c.sinceInput, c.framePending, c.untilFrame), c.timeout) << c.what;
}

}  // namespace
