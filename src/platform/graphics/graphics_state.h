// Internal state of the graphics library shared by its driver, drawing, image and text files.
#pragma once
#include <cstdint>
#include "platform/graphics/graphics.h"

// How one mode keeps its pixels: bits per pixel within a plane, the number of planes
// (4 in the 16-colour planar modes, where bit k of a colour lives in plane k), and
// where each screen row of a plane starts.
struct Surface {
  int bitsPerPixel = 1;
  int planes = 1;
  int rowBytes = 80;
  bool interlaced = false;  // CGA: odd rows in the second bank at 8192
  uint8_t* base[4] = {nullptr, nullptr, nullptr, nullptr};
};

inline uint8_t* surfaceRow(const Surface& s, int plane, int y) {
  return s.base[plane] + (s.interlaced ? (y & 1) * 8192 + (y >> 1) * 80 : y * s.rowBytes);
}

struct ClipRect { int x1 = 0, y1 = 0, x2 = -1, y2 = -1; };

struct TextState {
  int font = DefaultFont;
  int direction = HorizDir;
  int charSize = 1;
  int multX = 1, divX = 1, multY = 1, divY = 1;
  bool userSize = false;
  int horiz = LeftText;
  int vert = TopText;
};

struct GraphicsState {
  bool active = false;
  int driver = 0;
  int mode = 0;
  uint8_t hwMode = 0;
  int width = 0;
  int height = 0;
  int maxColour = 0;
  int xAspect = 10000;
  int yAspect = 10000;
  Surface surface{};
  ViewPort view{};
  int colour = 0;
  int bkColour = 0;
  LineSettings line{};
  FillSettings fill{};
  int writeMode = CopyPut;
  int cpX = 0;
  int cpY = 0;
  TextState text{};
  int result = grOk;
  int startMode = -1;  // the hardware mode found when graphics was first entered
};

extern GraphicsState gfx;

// Pixels in screen coordinates; callers clip first.
void surfacePut(int x, int y, int colour);
void surfaceXor(int x, int y, int colour);
int surfaceGet(int x, int y);
void surfaceSpan(int x1, int x2, int y, int colour);

// The clip rectangle in screen coordinates: the viewport when clipping is on, always within the screen.
ClipRect currentClip();
// A line in screen coordinates through the clip, with a 16-bit pattern kept in step from its first pixel.
void drawClippedLine(int x1, int y1, int x2, int y2, uint16_t pattern, int colour, bool xorMode, const ClipRect& clip);

// Bit streams (leftmost pixel in the top bits): combine nbits of src starting at srcBit
// into dest starting at destBit. srcBytes bounds what may be read of src.
void combineBits(uint8_t* dest, long destBit, const uint8_t* src, long srcBit, long srcBytes, long nbits, int op);

// Text state reset when a mode is entered; the registered fonts forgotten.
void resetTextState();
void forgetFonts();
