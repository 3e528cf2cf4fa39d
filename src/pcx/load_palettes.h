// The palette steps of a picture load: reading a file's 256-colour palette and
// building the display palette, colour map and registers for the mode family.
#pragma once
#include <cstdint>

#include "pcx/pcx_header.h"

// The mode family of the current driver and mode (Family*).
int currentModeFamily();

// What the file offers for its 256-colour pixel values, read before anything of
// the loaded picture changes.
struct FilePalette {
  bool needed = false;     // the file's pixels have more than 4 bits
  uint8_t rgb[768] = {};   // the palette to use for them
};

// Reads the palette block at the end of the file (or settles a defined one when
// the file has none). False when the user abandoned a failed read (pcxStatus set).
bool readFilePalette(int handle, const PcxHeader& header, int bits, FilePalette& palette);

// Steps 7 and 8 of a load: palettes, maps and the family's layout items, from the
// header already in currentHeader.
void applyLoadPalettes(int family, const FilePalette& palette);
