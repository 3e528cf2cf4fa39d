// The window's physical keyboard: SDL scan codes to the keys of the US keyboard table.
#pragma once
#include <SDL.h>

#include <cstdint>

// The key (as biosKeyCode takes it) of a scan code; 0 for modifiers and keys the PC lacks.
int windowKeyOfScancode(SDL_Scancode code);
// The BIOS shift-state bits of SDL's modifier state (Insert toggle not included).
uint8_t windowShiftOfMods(uint16_t mods);
