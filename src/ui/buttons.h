// Main buttons and dialog buttons: plain, lit and dimmed looks, and placing dialog buttons.
#pragma once
#include <cstdint>
#include "screen/layout.h"

struct Button {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // frame, inclusive
  int16_t textX = 0, textY = 0;             // where the label is drawn
  // The label: length byte of a hotkey text; for a sub-menu its StringList.
  const uint8_t* label = nullptr;
  uint16_t key = 0;                         // 0 for none
};

// Numbered as on screen: MainButtons[1..6] (File, Clip, Video, F1 Help, F9 About,
// Esc Exit) and SubMenus[1..2] (File, Clip); entry 0 is unused.
// DialogButtons[0..15] in the order of ButtonLabels.
constexpr int MainButtonCount = 6;
constexpr int SubMenuCount = 2;
extern Button MainButtons[MainButtonCount + 1];
extern Button SubMenus[SubMenuCount + 1];
extern Button DialogButtons[16];

// The records of the current mode, from the labels and sizes computeLayout left.
void buildButtons();

void drawMainButton(const Button& button);
void drawMainButtonLit(const Button& button);
// Dialog buttons by index into DialogButtons.
void drawButton(int index);
void drawButtonDimmed(int index);
void drawButtonLit(int index);
// Moves the button's top-left corner to (x, y), keeping size and label offset.
void moveButton(int index, int x, int y);
