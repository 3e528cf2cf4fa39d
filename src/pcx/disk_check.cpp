// The disk error check: the pending DOS error becomes the error text and is shown
// in the disk error box, whose answer decides whether the call is repeated.
#include "pcx/disk_check.h"

#include "platform/dos/dos.h"
#include "screen/text_table.h"
#include "ui/error_text.h"
#include "ui/message_box.h"

namespace {
DiskErrorPrompt prompt = nullptr;

uint16_t showDiskErrorBox(uint16_t code) {
  setErrorText(errorTextOf(code));
  return showErrorBox(-1, -1, MsgDiskError);
}
}  // namespace

void setDiskErrorPrompt(DiskErrorPrompt p) { prompt = p; }

bool isContinueAnswer(uint16_t answer) { return (answer & 0xFF) == 'O'; }

uint16_t checkDiskError() {
  uint16_t code = takeResultCode();
  if (code == 0) return 0;
  return prompt != nullptr ? prompt(code) : showDiskErrorBox(code);
}
