// Calls from graphics set-up into the modules that own the mode-dependent pieces
// (pointer, image operations, screen layout, palettes, title logo).
#pragma once
#include <cstdint>

// Mouse driver reset after a mode is entered; cgaPointer installs the program's
// own pointer shape for the CGA modes.
void linkResetMouse(bool cgaPointer);
// Chooses the image operation set for the driver and mode.
void linkChooseImageOps(int driver, int mode);
// Screen layout and the button and menu records of the current mode.
void linkComputeLayout();
// Converts the title logo into the current mode's image format when none is held.
void linkPrepareTitleLogo();
// The DAC as found at start-up with 0-15 replaced by the standard sixteen colours.
void linkStartPalette(uint8_t palette[768]);
// Loads all 256 DAC entries of the 256-colour mode: basePalette, with 240-255
// holding the standard sixteen colours.
void linkLoadMcga256Dac(const uint8_t base[768]);
