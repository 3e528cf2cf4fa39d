// The load and save dialog: drives, name field, directory list and buttons.
#pragma once
#include <cstddef>
#include <cstdint>

// path is currentPath (changed for good by walking directories); name (at least
// 13 bytes) receives the chosen name without extension. Returns 1C0Dh (Enter)
// when a name was chosen, any other key code when the user cancelled.
uint16_t fileDialog(char* path, char* name, bool loadMode);
