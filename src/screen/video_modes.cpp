// The video mode table, the per-resolution metrics and the colour-role sets.
#include "screen/video_modes.h"

#include <iterator>

VideoMode VideoModeTable[VideoModeCount] = {
    {1, 1, 0},                 // CGAMed   320 x 200 x 4 (palette 1)
    {1, 4, 0},                 // CGAHigh  640 x 200 x 2
    {EgaVga2Driver, 0, 0},     // EGALow   320 x 200 x 16
    {3, 0, 0},                 // EGAMed   640 x 200 x 16
    {3, 1, 0},                 // EGAHigh  640 x 350 x 16
    {2, 5, 0},                 // MCGAHigh 640 x 480 x 2
    {Vga256Driver, 0, 0},      // MCGA256  320 x 200 x 256
    {EgaVga2Driver, 0, 0},     // VGALow   320 x 200 x 16 (same pair as EGALow)
    {9, 0, 0},                 // VGAMed1  640 x 200 x 16
    {9, 1, 0},                 // VGAMed2  640 x 350 x 16
    {9, 2, 0},                 // VGAHigh  640 x 480 x 16
};

int currentDriver = -1;
int currentMode = 0;
int currentModeIndex = -1;

int textFont = 1;
int fontScaleY = 8;
int arrowWidth = 20;
int arrowHeight = 8;
int scrollStepX = 8;
int alignMask = -8;
int frameInset = 7;
int thumbInsetY = 2;
int thumbInsetX = 4;
int hArrowStep = 3;
int vArrowStep = 1;
bool mouseHalveX = false;
int maxX = 639;
int maxY = 199;
int lineHeight = 0;
int lineGap = 0;
int charWidths[256] = {};
int aspectX = 10000;
int aspectY = 10000;

uint8_t ColourRoles[ColourRoleCount] = {};
int maxColour = 15;
uint8_t basePalette[768] = {};
uint8_t* titleLogoImage = nullptr;
uint32_t titleLogoSize = 0;

// Roles by set; the 256-colour set is the 16-colour set moved to 240-255,
// where MCGA256 keeps the program's own colours.
const uint8_t ColourRoleSets[4][ColourRoleCount] = {
    {0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0},
    {0, 3, 2, 1, 1, 3, 3, 1, 2, 0, 3, 2, 2, 0, 3, 0, 0, 3, 2, 2, 0, 0, 0, 3, 3, 0, 2, 3, 1, 0},
    {0, 15, 11, 3, 1, 9, 7, 15, 8, 0, 7, 15, 8, 8, 7, 8, 8, 7, 4, 4, 8, 8, 0, 15, 15, 8, 4, 15, 8, 7},
    {240, 255, 251, 243, 241, 249, 247, 255, 248, 240, 247, 255, 248, 248, 247,
     248, 248, 247, 244, 244, 248, 248, 240, 255, 255, 248, 244, 255, 248, 247},
};
const int MaxColourOfSet[4] = {1, 3, 15, 255};

int findModeIndex(int driver, int mode) {
  int found = -1;
  for (int i = 0; i < VideoModeCount; ++i)
    if (VideoModeTable[i].driver == driver && VideoModeTable[i].mode == mode) found = i;
  return found;
}

void setModeAvailability(int detectedDriver) {
  static constexpr int CgaModes[] = {ModeCgaMed, ModeCgaHigh};
  static constexpr int McgaModes[] = {ModeCgaMed, ModeCgaHigh, ModeMcgaHigh, ModeMcga256};
  static constexpr int EgaModes[] = {ModeCgaMed, ModeCgaHigh, ModeEgaLow, ModeEgaMed, ModeEgaHigh};
  for (VideoMode& entry : VideoModeTable) entry.available = 0;
  auto mark = [](const int* first, const int* last) {
    for (const int* p = first; p != last; ++p) VideoModeTable[*p].available = 1;
  };
  switch (detectedDriver) {
    case 1: mark(std::begin(CgaModes), std::end(CgaModes)); break;
    case 2: mark(std::begin(McgaModes), std::end(McgaModes)); break;
    case 3: mark(std::begin(EgaModes), std::end(EgaModes)); break;
    case 9:
      for (VideoMode& entry : VideoModeTable) entry.available = 1;
      break;
    default: break;
  }
}
