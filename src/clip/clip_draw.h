// Outlines over the picture view while clipping: exclusive-or drawing clipped to
// the view window, the crosshair, rectangles in picture coordinates and the
// blinking outline whose dashes crawl.
//
// Every outline is drawn in exclusive-or with the mode's highest colour, so
// drawing it a second time with the same pattern removes it; the code keeps
// track of which pattern each outline on screen was drawn with.
#pragma once
#include <cstdint>

#include "screen/rect.h"

constexpr uint16_t DashStart = 0xF0F0;
constexpr uint16_t SolidPattern = 0xFFFF;

// A rectangle in picture coordinates (corners in any order).
struct PictureRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Drawing over the view (viewport on the view window, exclusive-or, highest
// colour) or on the screen (whole-screen viewport, copy mode).
void drawOverView();
void drawOnScreen();

// Line style of the outlines: a 16-bit user pattern of thickness 1.
void useLinePattern(uint16_t pattern);
// The crosshair through picture point (x, y): a row and a column across the view window.
void drawCrosshair(int x, int y);
// The four edges of r, in the pattern given.
void drawPictureRect(const PictureRect& r, uint16_t pattern);

// The blinking outline: shown or not, when it last changed (BIOS ticks) and the
// dash pattern, rotated each time it vanishes. pattern is the style the outline
// is drawn in now (solid until it first vanishes in manual clip).
struct Blink {
  bool shown = false;
  uint32_t last = 0;
  uint16_t dashes = DashStart;
  uint16_t pattern = SolidPattern;
};
// Starts the rhythm afresh from now (the outline is taken as not shown).
void startBlink(Blink& b, uint16_t pattern);
// Once at least two ticks have passed since the last change: the time moves on by
// one tick and the outline is drawn once more; when it vanishes the dashes move on
// by one pixel and become the outline's pattern. A clock that went back past
// midnight starts the count from 0.
void blinkStep(Blink& b, const PictureRect& r);
// Removes the outline if the blink shows it now.
void unblink(Blink& b, const PictureRect& r);
// The dash pattern rotated right by one bit.
uint16_t rotateDashes(uint16_t dashes);
// True when the blink is due at now (after the midnight rule has been applied).
bool blinkDue(uint32_t& last, uint32_t now);

// The rectangle of picture area r on the screen, cut to the view window widened
// by 16 pixels to the left and top and one to the right and bottom; (0, 0, -1, -1)
// when nothing is left.
Rect outlineBounds(const PictureRect& r);
