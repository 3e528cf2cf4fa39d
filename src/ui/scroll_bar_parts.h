// Thumb helpers shared by the scroll bar's drawing and its click handling.
#pragma once
#include "screen/rect.h"

Rect vThumbRect();
Rect hThumbRect();
// Save the background under the thumb at its current place and draw it there.
void drawVThumb();
void drawHThumb();
// Put the saved background back (nothing when none was saved).
void restoreVThumb();
void restoreHThumb();
