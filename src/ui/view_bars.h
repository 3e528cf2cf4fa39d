// The main view's two scroll bars answering a left click on behalf of the screens that scroll the picture.
#pragma once
#include <cstdint>

// Offers the click to the vertical and then the horizontal bar: a thumb drag moves
// the view's scroll position (only in a direction that can scroll), an arrow box
// or a track answers with its key, which replaces key.
uint16_t clickViewBars(uint16_t key);
