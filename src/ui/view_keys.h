// The picture view under the user's hands: scroll keys and the scroll bars in the
// main screen, and the F10 view panned by keys and mouse.
#pragma once
#include <cstdint>

// Applies a scroll key to the position (only in a direction that can scroll),
// then clamps. True when the key is one of the scroll keys.
bool applyScrollKey(uint16_t key);
// Hands the position and bounds to the two scroll bars.
void placeViewThumbs();
// A left click offered to the vertical and then the horizontal bar: a thumb drag
// moves the scroll position (only in a direction that can scroll), an arrow box
// or a track answers with its key, which replaces key.
uint16_t clickViewBars(uint16_t key);

// The F10 view: the picture on the whole screen with its own palette, panned by
// keys and mouse until F10 or the right button alone.
void fullScreenView();
