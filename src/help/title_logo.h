// The title logo: the program's own 246 x 64 16-colour picture, and its conversion
// to the current mode's image format when graphics is entered.
#pragma once
#include <cstdint>

constexpr int TitleLogoWidth = 246;
constexpr int TitleLogoHeight = 64;

// The picture in the library's 16-colour image format (made on first use).
const uint8_t* titleLogoSource();
uint32_t titleLogoSourceBytes();

// The graphics set-up step for the logo: when logo is nil, allocates (hugeAlloc) the
// library's image size of a 246 x 64 image in the current mode and converts the
// picture into it for the driver/mode (16-colour drivers 3, 9, 17: copied; 16:
// 256-colour; 1/2 below mode 4: 4-colour; 1/2 from mode 4: 2-colour). size is the
// block's size for hugeFree. A failed allocation leaves logo nil (no logo is shown).
// A logo already held is left as it is.
void prepareTitleLogo(int driver, int mode, uint8_t*& logo, uint32_t& size);
