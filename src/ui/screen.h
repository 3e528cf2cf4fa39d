// The main screen: background with the menu panel, work area, title bar and message line.
#pragma once
#include <string_view>

// The whole background, then the work area (the caller draws the buttons).
void drawMainScreen();
void drawWorkArea();
// fileName: the picture's name without extension, empty when none is loaded.
void drawTitleBar(std::string_view fileName);
void showMessageLine(std::string_view text);
