// The built-in picture's conversions to the 256-, 4- and 2-colour image formats,
// and the title logo drawn for them.
#include <gtest/gtest.h>

#include <vector>

#include "help/title_logo.h"
#include "pcx/logo_convert.h"

namespace {

// A 16-colour image in the library's format: pixel x of every row has colour x mod 16.
std::vector<uint8_t> rampImage(int w, int h) {
  const int pb = (w - 1) / 8 + 1;
  std::vector<uint8_t> img(logoBytes16(w, h), 0);
  img[0] = static_cast<uint8_t>(w - 1);
  img[1] = static_cast<uint8_t>((w - 1) >> 8);
  img[2] = static_cast<uint8_t>(h - 1);
  img[3] = static_cast<uint8_t>((h - 1) >> 8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int p = 0; p < 4; ++p)
        if ((x % 16) & (8 >> p)) img[4 + (y * 4 + p) * pb + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return img;
}

TEST(LogoConvertTest, EveryColourInEveryFormat) {
  const int w = 21, h = 2;  // width not a multiple of 4 or 8: partial last bytes
  const std::vector<uint8_t> src = rampImage(w, h);
  std::vector<uint8_t> b256(logoBytes256(w, h)), cga(logoBytesCga(w, h)), mono(logoBytesMono(w, h));
  convertLogoTo256(src.data(), b256.data());
  convertLogoToCga(src.data(), cga.data());
  convertLogoToMono(src.data(), mono.data());
  for (const auto* out : {&b256, &cga, &mono})
    EXPECT_EQ(std::vector<uint8_t>(out->begin(), out->begin() + 4), std::vector<uint8_t>(src.begin(), src.begin() + 4));

  const uint8_t T4[16] = {0x00, 0x01, 0x01, 0x55, 0x01, 0x01, 0xAA, 0xFF, 0xAA, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};
  const uint8_t T2[16] = {0x00, 0x01, 0x01, 0xFF, 0x01, 0x01, 0xFF, 0xFF, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF};
  const int cgaRow = (w + 3) / 4, monoRow = (w + 7) / 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int m = x % 16;
      EXPECT_EQ(b256[4 + y * w + x], 240 + m) << x;
      const int shift2 = 6 - 2 * (x % 4);
      EXPECT_EQ((cga[4 + y * cgaRow + x / 4] >> shift2) & 3, (T4[m] >> shift2) & 3) << x;
      const int shift1 = 7 - x % 8;
      EXPECT_EQ((mono[4 + y * monoRow + x / 8] >> shift1) & 1, (T2[m] >> shift1) & 1) << x;
    }
  // Pixels after the last column of a row's last byte are 0.
  EXPECT_EQ(cga[4 + cgaRow - 1] & 0x0F, 0);
  EXPECT_EQ(mono[4 + monoRow - 1] & 0x07, 0);
}

TEST(TitleLogoTest, PictureIsWholeAndUsesLightLettersOnAFrame) {
  const uint8_t* logo = titleLogoSource();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(titleLogoSourceBytes(), 4u + 64u * 4u * 31u);
  EXPECT_EQ(logo[0] | logo[1] << 8, TitleLogoWidth - 1);
  EXPECT_EQ(logo[2] | logo[3] << 8, TitleLogoHeight - 1);
  // Every mode must show the title: count white and black pixels in the 2-colour form.
  std::vector<uint8_t> mono(logoBytesMono(TitleLogoWidth, TitleLogoHeight));
  convertLogoToMono(logo, mono.data());
  int lit = 0;
  for (size_t i = 4; i < mono.size(); ++i) lit += __builtin_popcount(mono[i]);
  const int all = TitleLogoWidth * TitleLogoHeight;
  EXPECT_GT(lit, all / 10) << "letters, frame and rule stay visible";
  EXPECT_LT(lit, all / 2) << "the ground stays dark";
}

}  // namespace
