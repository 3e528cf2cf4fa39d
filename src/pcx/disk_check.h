// The disk error check after each DOS call on a picture or clip file: the
// pending error text, if any, is shown in the disk error box.
#pragma once
#include <cstdint>

// 0 when the last call succeeded; otherwise the answer to the box (its low byte
// is the chosen button's character).
uint16_t checkDiskError();
// The box's Continue button (repeat the call).
bool isContinueAnswer(uint16_t answer);

// Tests replace the box by a function that answers for the user; nullptr restores it.
using DiskErrorPrompt = uint16_t (*)(uint16_t dosCode);
void setDiskErrorPrompt(DiskErrorPrompt prompt);
