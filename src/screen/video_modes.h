// The eleven video modes, the metrics and colour roles of the current mode, and graphics set-up.
#pragma once
#include <cstdint>

// Driver numbers of the two installable drivers (installed first and second, so
// the library numbers them 10 + 6 and 10 + 7).
enum : int { Vga256Driver = 16, EgaVga2Driver = 17 };

struct VideoMode {
  int16_t driver = 0;
  int16_t mode = 0;
  uint8_t available = 0;  // set once at start-up from the detected adapter
};

constexpr int VideoModeCount = 11;
enum VideoModeIndex : int {
  ModeCgaMed = 0, ModeCgaHigh = 1, ModeEgaLow = 2, ModeEgaMed = 3, ModeEgaHigh = 4,
  ModeMcgaHigh = 5, ModeMcga256 = 6, ModeVgaLow = 7, ModeVgaMed1 = 8, ModeVgaMed2 = 9,
  ModeVgaHigh = 10,
};
extern VideoMode VideoModeTable[VideoModeCount];

// The chosen driver and mode (-1 as driver: none) and the current table index.
extern int currentDriver;
extern int currentMode;
extern int currentModeIndex;

// Index of the table entry for a driver/mode pair; the last match wins, so
// 17/0 is VGALow (7). -1 when no entry has the pair.
int findModeIndex(int driver, int mode);
// Availability flags from the detected (corrected) adapter driver: 1, 2, 3, 9;
// anything else leaves every entry unavailable.
void setModeAvailability(int detectedDriver);

// Metrics of the current resolution class (installed by enterGraphics).
extern int textFont;          // library font number: 4 in the 320-pixel modes, else 1
extern int fontScaleY;        // vertical character scale in eighths
extern int arrowWidth;
extern int arrowHeight;
extern int scrollStepX;
extern int alignMask;
extern int frameInset;
extern int thumbInsetY;
extern int thumbInsetX;
extern int hArrowStep;
extern int vArrowStep;
extern bool mouseHalveX;
extern int maxX;              // screen's largest x and y
extern int maxY;
extern int lineHeight;        // (height of "A" * 9) div 8
extern int lineGap;           // (height of "A" - 2) div 4
extern int charWidths[256];   // width of each character in the current font
extern int aspectX;           // screen aspect ratio as the library reports it
extern int aspectY;

// Colour roles: every drawing names a role; ColourRoles holds the colour of each
// role in the current mode, copied from one of the four sets.
constexpr int ColourRoleCount = 30;
enum ColourRoleSet : int { Roles2Colour = 0, Roles4Colour = 1, Roles16Colour = 2, Roles256Colour = 3 };
extern const uint8_t ColourRoleSets[4][ColourRoleCount];
extern const int MaxColourOfSet[4];
extern uint8_t ColourRoles[ColourRoleCount];
extern int maxColour;

// DAC contents at start-up with entries 0-15 replaced by the standard sixteen
// colours (768 bytes, 6-bit components).
extern uint8_t basePalette[768];

// The title logo converted to the current mode's image format (a huge block),
// nullptr when none is held; the title screen shows and frees it.
extern uint8_t* titleLogoImage;
extern uint32_t titleLogoSize;
// Frees the logo for good: the title screen is shown only at start-up, so once
// the logo has been freed (after the title screen, or by a mode change) no later
// mode converts it again.
void freeTitleLogo();
// Start-up state: no logo held, and the next mode entered converts one.
void resetTitleLogo();

// Installs the two installable drivers and names the two linked fonts; once, at
// module initialisation.
void initVideoDrivers();
// Registers the linked drivers (EGAVGA, CGA, VGA256, EGAVGA2) and the two fonts.
void registerGraphics();
// Start palettes: reads the DAC, puts the standard sixteen colours into 0-15 and
// keeps the result as basePalette. Run once before graphics is first entered.
void buildStartPalettes();
// Enters currentDriver/currentMode and installs everything that depends on it.
// False (and currentDriver -1) when the library could not enter the mode.
bool enterGraphics();
// Enters the mode of table row index (0..10) as enterGraphics does; false when the
// library refused it. Of the two rows with one driver/mode pair, currentModeIndex
// then names the later (VGALow), as for any entered pair.
bool enterVideoMode(int index);
// Leaves graphics (back to the text mode of start-up).
void leaveGraphics();
