// The disk error check after each DOS call on a picture or clip file: the
// pending error text, if any, is shown in the disk error box.
#pragma once
#include <cstdint>

#include "pcx/pcx_header.h"
#include "platform/dos/dos.h"

// 0 when the last call succeeded; otherwise the answer to the box (its low byte
// is the chosen button's character).
uint16_t checkDiskError();
// The box's Continue button (repeat the call).
bool isContinueAnswer(uint16_t answer);

// Tests replace the box by a function that answers for the user; nullptr restores it.
using DiskErrorPrompt = uint16_t (*)(uint16_t dosCode);
void setDiskErrorPrompt(DiskErrorPrompt prompt);

// Runs one DOS step, repeating it while the user answers Continue in the disk
// error box. True when it succeeded (pcxStatus cleared); false with the user's
// answer in pcxStatus.
template <typename Step>
bool withDiskRetry(Step step) {
  for (;;) {
    takeResultCode();
    step();
    uint16_t answer = checkDiskError();
    if (answer == 0) {
      pcxStatus = 0;
      return true;
    }
    pcxStatus = int16_t(answer);
    if (!isContinueAnswer(answer)) return false;
  }
}
