// Panels and fills: raised, sunken and shadowed panels, outlines, line fills and checkerboards in colour roles.
#pragma once

// g is a panel group: role g the face, g + 1 the light bevel, g + 2 the dark bevel.
// Colour and line style are kept.
void drawRaisedPanel(int x1, int y1, int x2, int y2, int g);
void drawSunkenPanel(int x1, int y1, int x2, int y2, int g);
void drawShadowPanel(int x1, int y1, int x2, int y2);
void drawOutline(int x1, int y1, int x2, int y2, int role);
// Every row from y1 to y2 (either order) from x1 to x2.
void fillByLines(int x1, int y1, int x2, int y2, int role);
// Every other pixel in a checkerboard tied to screen columns; the rest keep their colour.
void fillChecker(int x1, int y1, int x2, int y2, int role);
// Colour number of a role in the current mode.
int roleColour(int role);
