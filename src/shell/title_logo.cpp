// The converted title logo for the current mode.
#include "shell/title_logo.h"

uint8_t* titleLogo = nullptr;
uint32_t titleLogoBytes = 0;

const uint8_t* titleLogoSource() { return nullptr; }
uint32_t titleLogoSourceBytes() { return 0; }
void initTitleLogo() {}
void prepareTitleLogo(int, int) {}
void releaseTitleLogo() {}
