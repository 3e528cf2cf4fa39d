// The graphics mode commands of the band families and the raster resolutions.
#include "print/graphics_modes.h"

// Lists which command letter and optional second byte select each resolution code, and looks them
// up by linear search. The first entry of a table doubles as its fallback, so the order matters
// there.
const GraphicsMode NinePinModes[5] = {{1, 'K', 0}, {3, '*', 0x05}, {11, 'L', 0}, {12, 'Y', 0}, {18, 'Z', 0}};
const GraphicsMode EscStarModes[11] = {{0, 'K', 0},     {5, '*', 0x04},  {6, '*', 0x06},  {9, 'L', 0},
                                       {10, 'Y', 0},    {17, 'Z', 0},    {2, '*', 0x20},  {7, '*', 0x26},
                                       {14, '*', 0x21}, {16, '*', 0x27}, {21, '*', 0x28}};
const GraphicsMode QuietWriterModes[3] = {{0, 'K', 0}, {13, 'L', 0}, {19, 'Z', 0}};
const GraphicsMode ToshibaModes[2] = {{16, 0x3B, 0}, {21, 0x1D, 0}};
const GraphicsMode CItohPitches[4] = {{22, 'N', 0}, {23, 'E', 0}, {24, 'Q', 0}, {25, 'P', 0}};

const RasterResolution RasterResolutions[4] = {{4, 75}, {8, 100}, {15, 150}, {20, 300}};

// The count must be at least 1, as the first entry is returned without a check: code 99 in
// NinePinModes yields 'K'.
const GraphicsMode& graphicsModeFor(const GraphicsMode* modes, int count, uint16_t resolution) {
  for (int i = 0; i < count; ++i)
    if (modes[i].resolution == resolution) return modes[i];
  return modes[0];
}
