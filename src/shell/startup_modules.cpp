// Bringing the program's modules into their initial state, in dependency order.
#include "shell/startup_modules.h"

#include <string_view>

#include "files/listing.h"
#include "help/help_print.h"
#include "help/help_texts.h"
#include "image/huge.h"
#include "image/palette.h"
#include "pcx/clip_file.h"
#include "pcx/pcx_reader.h"
#include "print/printer_graphics.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/printer_choice.h"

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
  openHelpPrinter();
  initFileSelection();
  initPalettes();
  initPcxState();
}

const char* versionText() {
  // The about text's version line without its centring byte.
  static char text[16] = {};
  std::string_view line = listView(AboutText, 1);
  if (!line.empty() && static_cast<uint8_t>(line[0]) == HeadingByte) line.remove_prefix(1);
  const size_t n = line.size() < sizeof text - 1 ? line.size() : sizeof text - 1;
  for (size_t i = 0; i < n; ++i) text[i] = line[i];
  text[n] = '\0';
  return text;
}
