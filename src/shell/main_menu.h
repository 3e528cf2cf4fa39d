// The main menu loop, the File and Clip sub-menus with their actions, and the
// video mode dialog.
#pragma once
#include <cstdint>

// Runs until the user confirms quitting. False when no video mode could be
// entered after a mode change (the program then has no screen to go on with).
bool runMainMenu();

// The sub-menu driver for menu 1 (File) or 2 (Clip); item is the remembered
// item (0: nothing usable). Returns the key that closed it (0 for none).
uint16_t runSubMenu(int menu, int16_t& item);
// Sub-menu actions: a key code, or MenuClose to close the sub-menu.
constexpr int MenuClose = -8;
int fileMenuAction(int item);
int clipMenuAction(int item);

void redrawMain(bool full);
void drawMainControls();

// Lists the eleven modes and lets the user pick an available one. Returns 0
// when a mode was chosen (modeIndex updated), Esc, the Cancel key, or the key
// of a main button used while the dialog was open.
uint16_t videoModeDialog(int& modeIndex);
