// Bringing the program's modules into their initial state, in dependency order.
#include "shell/startup_modules.h"

#include "platform/dos/dos.h"
#include "shell/video_modes.h"
#include "ui/input.h"

int printerDeviceHandle = -1;

namespace {

// The printer device takes the help text byte for byte: raw mode (bit 5), so
// DOS neither expands tabs nor stops at a Ctrl-Z.
void openPrinterDevice() {
  int handle = -1;
  if (dosOpen("LPT1", OpenWrite, handle) != 0) {
    takeResultCode();
    return;
  }
  uint16_t info = 0;
  if (dosGetDeviceInfo(handle, info) == 0 && (info & 0x80) != 0)
    dosSetDeviceInfo(handle, static_cast<uint16_t>((info & 0xFF) | 0x20));
  takeResultCode();
  printerDeviceHandle = handle;
}

}  // namespace

void initModules() {
  // The graphics library needs no set-up of its own before the drivers are installed.
  initVideoDrivers();
  initInput();
  freeTitleLogo();
  openPrinterDevice();
}

const char* versionText() { return "Version 1.00"; }
