// The title screen shown once at start-up over the main screen's work area.
#pragma once

// Step one: the host product's name, the logo, the slogan with its rule and a
// notice line; step two: the notice block. Each step ends with any key or mouse
// button, which is not passed on. The logo is released afterwards for good.
void showTitle();
