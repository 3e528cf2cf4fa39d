// The program's main sequence: module start-up, switches, adapter detection,
// graphics, the main loop and the way out.
#include "shell/startup.h"

#include <cstdio>

#include "help/title_screen.h"
#include "image/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/machine/machine.h"
#include "screen/video_modes.h"
#include "shell/adapter_detect.h"
#include "shell/host_link.h"
#include "shell/main_menu.h"
#include "shell/settings_trailer.h"
#include "shell/startup_modules.h"
#include "shell/switches.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace {

// Runs the program once from command line to exit code. The parameters are stored first, because
// every switch test reads them; then modules start, and informational switches answer in text mode
// and leave. Otherwise the detected adapter, adjusted by the mode switches, goes into
// currentDriver and currentMode before graphics is entered and the main menu takes over. Each way
// out after a successful machineStart passes through machineStop.
constexpr const char* NoGraphicsText = " You need a graphics card for this program.";
constexpr const char* ModeUnavailableText = "This video mode is not available on this display adapter.";
constexpr const char* UsageNotice =
    "Views, clips, saves and prints PCX pictures on CGA, MCGA, EGA and VGA screens.";

int leaveInTextMode(const char* line, int code) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  machineStop();
  return code;
}

// A window closed by the user ends the program as a confirmed quit: the
// settings are kept all the same.
void keepSettingsOnClose() { writeSettingsTrailer(); }

}  // namespace

void printVersionLine() {
  std::printf("PCX Vantoly     %s    [QA %d]\n", versionText(), 12);
  std::fflush(stdout);
}

void printUsageScreen() {
  std::printf("\n         PCX Vantoly\n         %s\n\n%s\n\n", versionText(), UsageNotice);
  std::fputs("/c force CGA mode\n/e force EGA mode\n/m force monochrome graphics mode\n", stdout);
  std::fflush(stdout);
}

int programMain(int argc, char** argv) {
  setCommandLine(argc, argv);
  if (!machineStart()) return 1;
  initModules();
  if (matchSwitch("/NOMOUSE")) inputState.mousePresent = false;
  readSettingsTrailer();

  if (matchSwitch("/VER")) {
    printVersionLine();
    machineStop();
    return 0;
  }
  if (matchSwitch("/?") || matchSwitch("/H")) {
    printUsageScreen();
    machineStop();
    return 0;
  }

  AdapterChoice adapter = detectAdapter();
  buildStartPalettes();
  currentDriver = adapter.driver;
  currentMode = adapter.mode;
  applyModeSwitches(adapter.detected, currentDriver, currentMode);
  if (hostPresent()) {
    applyHostVideoPreference(adapter.detected, currentDriver, currentMode);
    // The shell decides, whatever "/NOMOUSE" said; a mouse that is not there stays unused.
    inputState.mousePresent = hostMouseAllowed() && mouseDriverPresent();
  }
  if (currentDriver == -1) return leaveInTextMode(NoGraphicsText, 1);
  registerGraphics();

  // Graphics is entered before the host starts, so a mode the adapter cannot
  // show is reported in text mode without a window appearing.
  if (!enterGraphics()) return leaveInTextMode(ModeUnavailableText, 1);
  if (!hostStart()) {
    leaveGraphics();
    machineStop();
    return 1;
  }

  hostSetQuitHook(keepSettingsOnClose);

  drawMainScreen();
  showTitle();
  SetColor(maxColour < 15 ? maxColour : 15);
  currentFileName[0] = 0;
  bool quitConfirmed = runMainMenu();
  hostSetQuitHook(nullptr);

  // The host shell takes over a screen still in graphics; a mode the adapter
  // could not enter has left nothing to show the notice on.
  if (quitConfirmed && hostPresent()) {
    redrawMain(true);   // the answered question goes first
    messageBox(-1, -1, MsgReturning, false);
  } else {
    leaveGraphics();
  }
  // Whatever happens to the settings, the exit code is that of the quit.
  writeSettingsTrailer();
  hostStop();
  machineStop();
  if (!quitConfirmed) {
    std::fputs(ModeUnavailableText, stdout);
    std::fputc('\n', stdout);
    return 1;
  }
  return 0;
}
