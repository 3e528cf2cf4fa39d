// The title logo's conversion for the current mode.
#include "shell/title_logo.h"

const uint8_t* titleLogoSource() { return nullptr; }
uint32_t titleLogoSourceBytes() { return 0; }
void prepareTitleLogo(int, int, uint8_t*&, uint32_t&) {}
