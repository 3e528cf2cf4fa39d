// The frame every dialog draws over the dialog area: panel, centred titles, separator.
#pragma once
#include <string_view>

// The raised panel over DialogArea with the title lines centred from its top;
// returns the y just below the titles (where the separator was drawn).
int drawDialogFrame(const std::string_view* titles, int count);
// A line in role 9 across the dialog area at row y.
void drawSeparator(int y);
