// Shared set-up of the graphics library tests: an adapter of a chosen kind with every
// driver image and both stroked fonts registered, and a way to enter each mode.
#pragma once
#include <gtest/gtest.h>
#include "platform/graphics/graphics.h"
#include "platform/video/adapter.h"

struct GraphicsModeCase {
  const char* name;
  int driver;
  int mode;
  int width;
  int height;
  int maxColour;
};

// The eleven modes the program uses, by driver and mode.
inline const GraphicsModeCase ProgramModes[] = {
    {"CGAMed", 1, 1, 320, 200, 3},      {"CGAHigh", 1, 4, 640, 200, 1},   {"EGALow", 17, 0, 320, 200, 15},
    {"EGAMed", 3, 0, 640, 200, 15},     {"EGAHigh", 3, 1, 640, 350, 15},  {"MCGAHigh", 2, 5, 640, 480, 1},
    {"MCGA256", 16, 0, 320, 200, 255},  {"VGAMed1", 9, 0, 640, 200, 15},  {"VGAMed2", 9, 1, 640, 350, 15},
    {"VGAHigh", 9, 2, 640, 480, 15},
};

inline int detectVgaOrMcga() {
  return adapterKind() == AdapterKind::Vga || adapterKind() == AdapterKind::Mcga ? 0 : grError;
}
inline int detectVgaOrEga() {
  const AdapterKind k = adapterKind();
  return k == AdapterKind::Vga || k == AdapterKind::Ega || k == AdapterKind::Ega64 ? 0 : grError;
}

inline void bootGraphics(AdapterKind kind = AdapterKind::Vga) {
  resetGraphicsLibrary();
  AdapterConfig config;
  config.kind = kind;
  videoReset(config);
  EXPECT_EQ(InstallUserDriver("VGA256", detectVgaOrMcga), 16);
  EXPECT_EQ(InstallUserDriver("EGAVGA2", detectVgaOrEga), 17);
  static const DriverImage images[] = {{"EGAVGA"}, {"CGA"}, {"VGA256"}, {"EGAVGA2"}};
  for (const DriverImage& d : images) EXPECT_GE(RegisterBGIdriver(&d), 0) << d.name;
  setFontHeaderName(linkedTriplexFont(), "TRIP");
  setFontHeaderName(linkedGothicFont(), "GOTH");
  EXPECT_EQ(RegisterBGIfont(linkedTriplexFont()), TriplexFont);
  EXPECT_EQ(RegisterBGIfont(linkedGothicFont()), GothicFont);
  GraphResult();
}

inline bool enterMode(int driver, int mode) {
  InitGraph(driver, mode, "");
  return GraphResult() == grOk && graphicsActive();
}

// A pixel read straight from video memory by the layout of the current hardware mode,
// independent of the library.
inline int memoryPixel(int x, int y) {
  switch (biosGetMode()) {
    case HwCga320x4: return (cgaMemory()[(y % 2) * 8192 + (y / 2) * 80 + x / 4] >> (6 - 2 * (x % 4))) & 3;
    case HwCga640x2: return (cgaMemory()[(y % 2) * 8192 + (y / 2) * 80 + x / 8] >> (7 - x % 8)) & 1;
    case HwMono640x480: return (linearMemory()[y * 80 + x / 8] >> (7 - x % 8)) & 1;
    case HwMcga256: return linearMemory()[y * 320 + x];
    default: {
      const int stride = biosGetMode() == HwEga320x16 ? 40 : 80;
      int v = 0;
      for (int p = 0; p < 4; ++p) v |= ((planeMemory(p)[y * stride + x / 8] >> (7 - x % 8)) & 1) << p;
      return v;
    }
  }
}

inline int countPixels(int colour) {
  int n = 0;
  for (int y = 0; y <= GetMaxY(); ++y)
    for (int x = 0; x <= GetMaxX(); ++x) n += memoryPixel(x, y) == colour;
  return n;
}

inline int countNonZero() {
  return (GetMaxX() + 1) * (GetMaxY() + 1) - countPixels(0);
}
