// Keyboard and mouse polls of the print job's boxes, and the band counter
// shown while the page is sent.
#pragma once
#include <cstdint>

// Key codes of the printing box's buttons (their hotkeys).
constexpr uint16_t keyPauseP = 0x1950;

// The key with its character upper-cased, as the print boxes and dialogs compare keys.
uint16_t upperKey(uint16_t key);
// One poll without waiting: the key read (character upper-cased, 0 for none),
// or the key of the box's button at BoxButtons positions first .. last that
// the left mouse button is down on.
uint16_t pollBoxKey(int first, int last);
// The next page's bands count from 0.
void startBandCount();
