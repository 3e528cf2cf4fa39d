// The printers' resolutions and the graphics commands that select them: shared
// by the page printers, which send them, and the stream decoder, which reads them back.
#pragma once
#include <cstdint>

// One graphics mode of a band family: ESC, a letter, an optional second mode
// byte (0 for none), for a resolution code.
struct GraphicsMode {
  uint16_t resolution;
  char letter;
  uint8_t extra;
};

extern const GraphicsMode NinePinModes[5];
extern const GraphicsMode EscStarModes[11];
extern const GraphicsMode QuietWriterModes[3];
// The six-bit family: ESC and this byte, then the column count in four digits.
extern const GraphicsMode ToshibaModes[2];
// The 8-pin reversed family: the character pitch ESC letter fixes the dot density.
extern const GraphicsMode CItohPitches[4];

// The mode of a resolution code; the first entry when the code has none.
const GraphicsMode& graphicsModeFor(const GraphicsMode* modes, int count, uint16_t resolution);

// The raster family's resolutions in dots per inch, by resolution code.
struct RasterResolution {
  uint16_t resolution, dpi;
};
extern const RasterResolution RasterResolutions[4];

// Dots per inch across and down for a printer and resolution code; 0, or
// PgUnknownPrinter / PgInvalidResolution for a combination the printer lacks.
int16_t printerDpi(uint16_t printerCode, uint16_t resolutionCode, uint16_t& hDpi, uint16_t& vDpi);

template <int N>
const GraphicsMode& graphicsModeFor(const GraphicsMode (&modes)[N], uint16_t resolution) {
  return graphicsModeFor(modes, N, resolution);
}
