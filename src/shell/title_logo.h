// The title logo: the program's own 246 x 64 16-colour picture and its copy in
// the current mode's image format, made when graphics is entered.
#pragma once
#include <cstdint>

constexpr int TitleLogoWidth = 246;
constexpr int TitleLogoHeight = 64;

// The picture in the library's 16-colour image format (built on first use).
const uint8_t* titleLogoSource();
uint32_t titleLogoSourceBytes();

// The converted logo for the current mode (nil when none is held) and its block size.
extern uint8_t* titleLogo;
extern uint32_t titleLogoBytes;

// Start-up: no logo held, logo may be made.
void initTitleLogo();
// When no logo is held (and it was not released for good): allocates the library's
// image size of a 246 x 64 image and converts the logo for the driver/mode. An
// allocation failure leaves titleLogo nil.
void prepareTitleLogo(int driver, int mode);
// Frees the converted logo and records that it is never made again.
void releaseTitleLogo();
