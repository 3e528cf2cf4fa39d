// Bringing the program's modules into their initial state, in dependency order.
#include "shell/startup_modules.h"

#include "shell/video_modes.h"

void initModules() {
  // The graphics library needs no set-up of its own before the drivers are installed.
  initVideoDrivers();
  freeTitleLogo();
}

const char* versionText() { return "Version 1.00"; }
