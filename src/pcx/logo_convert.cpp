// Conversion of the built-in 16-colour picture to the 256-, 4- and 2-colour formats.
#include "pcx/logo_convert.h"

uint32_t logoBytes16(int w, int h) { return 4u + static_cast<uint32_t>(h) * 4u * ((w + 7) / 8); }
uint32_t logoBytes256(int w, int h) { return 4u + static_cast<uint32_t>(h) * w; }
uint32_t logoBytesCga(int w, int h) { return 4u + static_cast<uint32_t>(h) * ((w + 3) / 4); }
uint32_t logoBytesMono(int w, int h) { return 4u + static_cast<uint32_t>(h) * ((w + 7) / 8); }

void convertLogoTo256(const uint8_t*, uint8_t*) {}
void convertLogoToCga(const uint8_t*, uint8_t*) {}
void convertLogoToMono(const uint8_t*, uint8_t*) {}
