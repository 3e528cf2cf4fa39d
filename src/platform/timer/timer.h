// The BIOS tick counter at 0040:006C: 18.2 ticks a second since midnight,
// wrapping at 1573040 (the ticks in a day).
#pragma once
#include <cstdint>

constexpr uint32_t TicksPerDay = 1573040;

// Reads the counter; the host may advance time first (window: real clock,
// script: virtual time).
uint32_t biosTicks();
// Host side.
void timerSet(uint32_t ticks);
void timerAdvance(uint32_t ticks);
uint32_t timerPeek();   // without giving the host a turn
