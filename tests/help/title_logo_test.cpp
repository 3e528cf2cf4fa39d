// The title logo made for each mode as graphics set-up does it, put on the screen
// with the graphics library: every pixel must come out in the mode's colour for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "help/title_logo.h"
#include "image/huge.h"
#include "image/palette.h"
#include "platform/display/display.h"
#include "platform/graphics_fixture.h"
#include "platform/host/png_writer.h"
#include "platform/memory/heap.h"

namespace {

// Colour number m of logo pixel (x, y) in the 16-colour source.
int sourceColour(int x, int y) {
  const uint8_t* row = titleLogoSource() + 4 + y * 4 * 31;
  int m = 0;
  for (int p = 0; p < 4; ++p) m |= ((row[p * 31 + x / 8] >> (7 - x % 8)) & 1) << (3 - p);
  return m;
}

int expectedColour(int maxColour, int m, int x) {
  static const uint8_t T4[16] = {0x00, 0x01, 0x01, 0x55, 0x01, 0x01, 0xAA, 0xFF, 0xAA, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};
  static const uint8_t T2[16] = {0x00, 0x01, 0x01, 0xFF, 0x01, 0x01, 0xFF, 0xFF, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};
  switch (maxColour) {
    case 255: return 240 + m;
    case 3: return (T4[m] >> (6 - 2 * (x % 4))) & 3;
    case 1: return (T2[m] >> (7 - x % 8)) & 1;
    default: return m;
  }
}

class TitleLogoModes : public ::testing::Test {
 protected:
  void SetUp() override { heapInit(640 * 1024); }
  void TearDown() override { CloseGraph(); }
};

TEST_F(TitleLogoModes, EveryModeShowsTheLogoInItsColours) {
  for (const GraphicsModeCase& c : ProgramModes) {
    bootGraphics();
    ASSERT_TRUE(enterMode(c.driver, c.mode)) << c.name;
    uint8_t* logo = nullptr;
    uint32_t size = 0;
    prepareTitleLogo(c.driver, c.mode, logo, size);
    ASSERT_NE(logo, nullptr) << c.name;
    EXPECT_EQ(size, ImageSize(0, 0, TitleLogoWidth - 1, TitleLogoHeight - 1)) << c.name;
    PutImage(0, 0, logo, CopyPut);
    int wrong = 0;
    for (int y = 0; y < TitleLogoHeight; ++y)
      for (int x = 0; x < TitleLogoWidth; ++x)
        wrong += GetPixel(x, y) != expectedColour(c.maxColour, sourceColour(x, y), x);
    EXPECT_EQ(wrong, 0) << c.name;
    if (const char* dir = std::getenv("VANTOLY_SHOT_DIR")) {
      if (c.maxColour == 255) {  // the interface colours, as entering the mode loads them
        setStandardEgaPalette();
        toDacTable(displayPalette, 15);
        biosSetDacBlock(240, 16, dacTable);
      }
      const ScreenSize s = displaySize();
      std::vector<uint32_t> frame(static_cast<size_t>(s.width) * s.height);
      renderScreen(frame.data());
      char error[200];
      writePng((std::string(dir) + "/logo-" + c.name + ".png").c_str(), frame.data(), s.width, s.height,
               error, sizeof error);
    }
    hugeFree(logo, size);
    CloseGraph();
  }
}

TEST_F(TitleLogoModes, LogoHeldOrNoRoomOrNoSuchMode) {
  bootGraphics();
  ASSERT_TRUE(enterMode(9, 2));
  // A logo already held stays, and nothing is allocated.
  uint8_t held[1] = {0};
  uint8_t* logo = held;
  uint32_t size = 1;
  const size_t free = heapTotalFree();
  prepareTitleLogo(9, 2, logo, size);
  EXPECT_EQ(logo, held);
  EXPECT_EQ(size, 1u);
  EXPECT_EQ(heapTotalFree(), free);
  // No room: no logo, and the title screen goes without.
  heapInit(4096);
  logo = nullptr;
  prepareTitleLogo(9, 2, logo, size);
  EXPECT_EQ(logo, nullptr);
  EXPECT_EQ(size, 0u);
  // A driver the logo is not made for.
  heapInit(640 * 1024);
  prepareTitleLogo(-1, 0, logo, size);
  EXPECT_EQ(logo, nullptr);
}

}  // namespace
