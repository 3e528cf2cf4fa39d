// The BIOS tick counter: setting, advancing and wrapping at midnight.
#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/timer/timer.h"

namespace {

TEST(TickCounter, WrapsAtTheTicksOfADay) {
  hostSetOps(nullptr);
  struct Case { uint32_t start, advance, expected; };
  const Case cases[] = {
      {0, 1, 1},
      {1573030, 15, 5},
      {1573039, 1, 0},
      {1573039, 0, 1573039},
      {5, 1573040, 5},                    // a whole day comes back to the same tick
      {1573039, 0xFFFFFFFFu, static_cast<uint32_t>((1573039ull + 0xFFFFFFFFull) % 1573040)},
  };
  for (const Case& c : cases) {
    timerSet(c.start);
    timerAdvance(c.advance);
    EXPECT_EQ(timerPeek(), c.expected) << c.start << " + " << c.advance;
    EXPECT_EQ(biosTicks(), c.expected);
  }
  timerSet(TicksPerDay);
  EXPECT_EQ(timerPeek(), 0u);
  timerSet(0);
}

}  // namespace
