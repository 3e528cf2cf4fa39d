// Conversion of the program's built-in 16-colour picture (library image format,
// intensity plane first) to the 256-, 4- and 2-colour image formats.
#pragma once
#include <cstdint>

// Bytes each conversion writes for a picture of w x h pixels (header included).
uint32_t logoBytes16(int w, int h);
uint32_t logoBytes256(int w, int h);
uint32_t logoBytesCga(int w, int h);
uint32_t logoBytesMono(int w, int h);

void convertLogoTo256(const uint8_t* source, uint8_t* destination);
void convertLogoToCga(const uint8_t* source, uint8_t* destination);
void convertLogoToMono(const uint8_t* source, uint8_t* destination);
