// Clipping from the Clip sub-menu: manual clip with the crosshair and the rubber
// band, and auto clip over the clips the picture remembers.
#pragma once

// The main screen's redraw (work area and title bar when full, then the scroll
// bars and the view), handed in by the menu that runs the clip screens.
using MainRedraw = void (*)(bool full);

// Both own the keyboard and mouse until the user leaves and return 0; without a
// picture (or, for auto clip, without a stored clip) they do nothing.
int manualClip(MainRedraw redrawMain);
int autoClip(MainRedraw redrawMain);
