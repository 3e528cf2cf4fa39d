// The title logo's picture, drawn by code: one colour number (0-15) a pixel.
#pragma once
#include <cstdint>

#include "help/title_logo.h"

using LogoCanvas = uint8_t[TitleLogoHeight][TitleLogoWidth];

// Draws "PCX 'Vantoly" in outlined, shadowed block letters on a framed ground.
void drawTitleLogoArt(LogoCanvas& canvas);
