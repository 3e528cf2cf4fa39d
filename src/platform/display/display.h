// Turns the adapter's state into RGB pixels for the window and the screenshots.
#pragma once
#include <cstdint>

struct ScreenSize { int width = 0; int height = 0; };

// Resolution of the current hardware mode (text mode renders as 640x400 black).
ScreenSize displaySize();

// Renders the whole screen as 0x00RRGGBB pixels, width x height, into out
// (which must hold displaySize().width * height entries). No mouse pointer.
void renderScreen(uint32_t* out);

// Draws the mouse pointer over an already rendered frame: hot spot at (x, y),
// screen and cursor masks of 16 words each (AND then XOR), in screen pixels.
// In the 320-pixel CGA mode a mask bit pair covers one pixel.
void overlayPointer(uint32_t* frame, int x, int y, int hotX, int hotY,
                    const uint16_t screenMask[16], const uint16_t cursorMask[16]);
