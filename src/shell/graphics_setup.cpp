// Graphics set-up: driver and font registration, entering a mode and installing
// the resolution class, colour roles, text metrics and everything built from them.
#include <cstring>

#include "platform/graphics/graphics.h"
#include "platform/video/adapter.h"
#include "screen/video_modes.h"
#include "shell/mode_links.h"

namespace {

// Every field is given in the table below, so the struct carries no defaults.
struct ResolutionClass {
  int font, fontScaleY;
  int arrowWidth, arrowHeight;
  int scrollStepX, alignMask;
  int frameInset, thumbInsetY, thumbInsetX;
  int hArrowStep, vArrowStep;
  bool mouseHalveX;
};

enum : int { Class320x200 = 0, Class640x200 = 1, Class640x350 = 2, Class640x480 = 3 };

constexpr ResolutionClass ResolutionClasses[4] = {
    {GothicFont, 8, 13, 8, 4, -4, 4, 2, 3, 1, 1, true},
    {TriplexFont, 8, 20, 8, 8, -8, 7, 2, 4, 3, 1, false},
    {TriplexFont, 14, 20, 14, 8, -8, 7, 3, 4, 2, 2, false},
    {TriplexFont, 20, 20, 20, 8, -8, 7, 4, 4, 2, 3, false},
};

// The installable drivers look at the adapter itself rather than asking the
// library to detect, so detection never re-enters the library.
int detectVga256() {
  AdapterKind kind = adapterKind();
  return kind == AdapterKind::Vga || kind == AdapterKind::Mcga ? 0 : grError;
}

int detectEgaVga2() {
  AdapterKind kind = adapterKind();
  return kind == AdapterKind::Vga || kind == AdapterKind::Ega ? 0 : grError;
}

void installClass(int cls, int roleSet) {
  const ResolutionClass& c = ResolutionClasses[cls];
  textFont = c.font;
  SetTextStyle(c.font, HorizDir, 4);
  maxX = GetMaxX();
  maxY = GetMaxY();
  fontScaleY = c.fontScaleY;
  arrowWidth = c.arrowWidth;
  arrowHeight = c.arrowHeight;
  scrollStepX = c.scrollStepX;
  alignMask = c.alignMask;
  frameInset = c.frameInset;
  thumbInsetY = c.thumbInsetY;
  thumbInsetX = c.thumbInsetX;
  hArrowStep = c.hArrowStep;
  vArrowStep = c.vArrowStep;
  mouseHalveX = c.mouseHalveX;
  std::memcpy(ColourRoles, ColourRoleSets[roleSet], sizeof ColourRoles);
  maxColour = MaxColourOfSet[roleSet];
}

// Picks the class and role set of a driver/mode pair; false for a driver the
// program does not know.
bool installModeClass(int driver, int mode) {
  switch (driver) {
    case 1:
    case 2:
      if (mode <= 3) installClass(Class320x200, Roles4Colour);
      else if (mode == 4) installClass(Class640x200, Roles2Colour);
      else installClass(Class640x480, Roles2Colour);
      return true;
    case Vga256Driver:
      installClass(Class320x200, Roles256Colour);
      linkLoadMcga256Dac(basePalette);
      return true;
    case 3:
    case 9:
      installClass(mode == 0 ? Class640x200 : mode == 1 ? Class640x350 : Class640x480, Roles16Colour);
      return true;
    case EgaVga2Driver:
      installClass(Class320x200, Roles16Colour);
      // 16 colours at 320 pixels are planar: a byte holds 8 pixels, so the
      // view must move and align in whole bytes.
      scrollStepX = 8;
      alignMask = -8;
      return true;
    default: return false;
  }
}

void computeTextMetrics() {
  SetUserCharSize(1, 1, fontScaleY, 8);
  int h = TextHeight("A");
  lineHeight = h * 9 / 8;
  lineGap = (h - 2) / 4;
  linkChooseImageOps(currentDriver, currentMode);
  char one[2] = {0, 0};
  for (int c = 0; c < 256; ++c) {
    one[0] = static_cast<char>(c);
    charWidths[c] = c == 0 ? 0 : TextWidth(one);
  }
}

}  // namespace

void initVideoDrivers() {
  InstallUserDriver("VGA256", detectVga256);
  InstallUserDriver("EGAVGA2", detectEgaVga2);
  setFontHeaderName(linkedTriplexFont(), "TRIP");
  setFontHeaderName(linkedGothicFont(), "GOTH");
}

void registerGraphics() {
  static const DriverImage Drivers[] = {{"EGAVGA"}, {"CGA"}, {"VGA256"}, {"EGAVGA2"}};
  for (const DriverImage& d : Drivers) RegisterBGIdriver(&d);
  RegisterBGIfont(linkedTriplexFont());
  RegisterBGIfont(linkedGothicFont());
}

void buildStartPalettes() { linkStartPalette(basePalette); }

bool enterGraphics() {
  int driver = currentDriver;
  int mode = currentMode;
  InitGraph(driver, mode, "");
  bool entered = GraphResult() == grOk && graphicsActive() && installModeClass(currentDriver, currentMode);
  // The mouse reset takes the new mode's metrics (x halved in the 320-pixel modes).
  if (entered) linkResetMouse(currentDriver == 1 && currentMode <= 4);
  if (!entered) {
    // Carrying on would draw on a screen that is not there.
    if (graphicsActive()) CloseGraph();
    currentDriver = -1;
    return false;
  }
  currentModeIndex = findModeIndex(currentDriver, currentMode);
  computeTextMetrics();
  linkComputeLayout();
  linkPrepareTitleLogo();
  GetAspectRatio(aspectX, aspectY);
  ClearDevice();
  return true;
}

bool enterVideoMode(int index) {
  currentDriver = VideoModeTable[index].driver;
  currentMode = VideoModeTable[index].mode;
  currentModeIndex = index;
  return enterGraphics();
}

void leaveGraphics() {
  if (graphicsActive()) CloseGraph();
}
