// Polling the print job's boxes between rows and bands: Cancel, and Pause
// with its wait for Continue or Cancel.
#include "print/print_poll.h"

#include "print/print_job.h"
#include "print/printer_graphics.h"
#include "screen/layout.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/message_box.h"

namespace {

int bandCounter = 0;

// The key of the box button under a held left button, else key.
uint16_t clickedBoxKey(uint16_t key, int first, int last) {
  if (!(inputState.buttons & ButtonLeft)) return key;
  for (int k = first; k <= last; ++k) {
    if (k < 1 || k > BoxButtonMax || BoxButtons[k] < 0) continue;
    const Button& b = DialogButtons[BoxButtons[k]];
    if (mouseIn(b.x1, b.y1, b.x2, b.y2)) return b.key;
  }
  return key;
}

// Waits with Pause dimmed until Continue or Cancel; returns that key.
uint16_t pauseUntilContinue() {
  drawButton(BoxButtons[2]);
  drawButtonDimmed(BoxButtons[1]);
  showPointer();
  uint16_t key = 0;
  do {
    do {
      key = upperKey(readKeyNoWait());
      readMouse(inputState.buttons, inputState.mouseX, inputState.mouseY);
    } while (key == 0 && inputState.buttons == 0);
    key = clickedBoxKey(key, 1, 3);
  } while (key != keyCancelC && key != keyContinueO);
  hidePointer();
  drawButton(BoxButtons[1]);
  drawButtonDimmed(BoxButtons[2]);
  return key;
}

}  // namespace

uint16_t upperKey(uint16_t key) {
  const uint8_t c = keyChar(key);
  if (c >= 'a' && c <= 'z') return static_cast<uint16_t>((key & 0xFF00) | (c - 'a' + 'A'));
  return key;
}

uint16_t pollBoxKey(int first, int last) {
  const uint16_t key = upperKey(readKeyNoWait());
  readMouse(inputState.buttons, inputState.mouseX, inputState.mouseY);
  return clickedBoxKey(key, first, last);
}

void startBandCount() { bandCounter = 0; }

bool printAbortCheck() {
  ++bandCounter;
  hidePointer();
  progressBar(bandCounter, bandTotal());
  uint16_t key = pollBoxKey(1, 3);
  if (key == keyPauseP) key = pauseUntilContinue();
  showPointer();
  return key == keyCancelC;
}
