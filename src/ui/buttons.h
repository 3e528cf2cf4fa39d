// Main buttons and dialog buttons: plain, lit and dimmed looks, and placing dialog buttons.
#pragma once
#include "shell/layout.h"

void drawMainButton(const Button& button);
void drawMainButtonLit(const Button& button);
// Dialog buttons by index into DialogButtons.
void drawButton(int index);
void drawButtonDimmed(int index);
void drawButtonLit(int index);
// Moves the button's top-left corner to (x, y), keeping size and label offset.
void moveButton(int index, int x, int y);
