// Bringing the program's modules into their initial state, in dependency order.
#include "shell/startup_modules.h"

#include "files/listing.h"
#include "image/huge.h"
#include "image/palette.h"
#include "pcx/clip_file.h"
#include "pcx/pcx_reader.h"
#include "platform/dos/dos.h"
#include "print/printer_graphics.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/printer_choice.h"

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
  initHugeBlocks();
  initPrinterGraphics();
  // Application defaults; the settings kept in the program file may override them.
  titleLogoImage = nullptr;
  titleLogoSize = 0;
  printOrientation = 0;
  printerIndex = -1;
  printerPort = 0;
  clearClipTable();
  openPrinterDevice();
  initFileSelection();
  initPalettes();
  initPcxState();
}

const char* versionText() { return "Version 1.00"; }
