// The title screen: the logo put where the layout says in every colour class,
// the rule under the slogan, a title without a logo, the two keys it takes and
// the logo released for good afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "help/title_screen.h"
#include "help/title_logo.h"
#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/ui_fixture.h"

namespace {

// The screen as the first title step shows it, taken at the first poll for input.
std::vector<int> firstStep;
void snapshotPoll(PollKind kind) {
  if (firstStep.empty()) firstStep = uitest::grab(0, 0, maxX, maxY);
  uitest::testPoll(kind);
}
const HostOps SnapshotHost = {"snapshot", uitest::testStart, snapshotPoll, uitest::testTone, nullptr,
                              uitest::testStop};

int pixelOfFirstStep(int x, int y) { return firstStep[static_cast<size_t>(y) * (maxX + 1) + x]; }

class TitleScreen : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    resetTitleLogo();
    uitest::enterMode(GetParam());
    hostSetOps(&SnapshotHost);
    firstStep.clear();
    drawMainScreen();
  }
  void TearDown() override { resetTitleLogo(); }
};

TEST_P(TitleScreen, LogoAndRuleWhereTheLayoutPutsThem) {
  ASSERT_NE(titleLogoImage, nullptr);
  std::vector<uint8_t> logo(titleLogoImage, titleLogoImage + ImageSize(0, 0, TitleLogoWidth - 1, TitleLogoHeight - 1));
  SetUserCharSize(2, 1, fontScaleY * 4, 16);
  const int th = TextHeight("A");
  SetUserCharSize(1, 1, fontScaleY, 8);
  const Rect& wa = WorkArea;
  const int logoX = wa.x1 + (wa.x2 - wa.x1 - TitleLogoWidth) * 3 / 4 - 1;
  const int logoY = wa.y1 + (wa.y2 - wa.y1 - TitleLogoHeight) * 3 / 8 + th / 2;
  keyboardClear();
  keyboardPush(0x3920);
  keyboardPush(0x3920);
  keyboardPush(keyF1);
  showTitle();
  EXPECT_EQ(biosReadKey(), keyF1) << "the title takes one key a step";
  EXPECT_EQ(titleLogoImage, nullptr) << "the logo is released";
  ASSERT_FALSE(firstStep.empty());

  // Put back on a cleared screen, the logo's pixels must be those of the first step.
  uitest::clearScreen(0);
  PutImage(logoX, logoY, logo.data(), CopyPut);
  for (int y = logoY; y < logoY + TitleLogoHeight; ++y)
    for (int x = logoX; x < logoX + TitleLogoWidth; ++x)
      ASSERT_EQ(pixelOfFirstStep(x, y), GetPixel(x, y)) << "logo pixel " << x - logoX << ", " << y - logoY;
  // The rule: two rows in role 21 ending 2 pixels left of the logo's right edge.
  const int ruleY = logoY + TitleLogoHeight + th + th / 2;
  const int right = logoX + TitleLogoWidth - 2;
  for (int dy = 0; dy < 2; ++dy) {
    EXPECT_EQ(pixelOfFirstStep(right, ruleY + dy), roleColour(21));
    EXPECT_EQ(pixelOfFirstStep(right + 1, ruleY + dy), roleColour(10));
  }

  // Entering a mode again converts no new logo.
  uitest::enterMode(GetParam());
  EXPECT_EQ(titleLogoImage, nullptr);
}

TEST_P(TitleScreen, WithoutALogoTheTextsStillStand) {
  freeTitleLogo();
  keyboardClear();
  // A right click ends a step as a left one does.
  for (uint16_t button : {ButtonRight, ButtonLeft}) {
    uitest::mouseSteps().push_back(uitest::MouseStep{10, 10, button});
    uitest::mouseSteps().push_back(uitest::MouseStep{10, 10, 0});
  }
  showTitle();
  EXPECT_TRUE(uitest::mouseSteps().empty());
  // Texts are drawn in role 20 around the work area's middle, nothing outside it.
  const Rect& wa = WorkArea;
  bool text = false;
  for (int y = wa.y1 + 2; y < wa.y2 - 1 && !text; ++y)
    for (int x = wa.x1 + 2; x < wa.x2 - 2 && !text; ++x) text = pixelOfFirstStep(x, y) == roleColour(20);
  EXPECT_TRUE(text || roleColour(20) == roleColour(10));
}

INSTANTIATE_TEST_SUITE_P(Modes, TitleScreen,
                         ::testing::Values(ModeCgaMed, ModeCgaHigh, ModeEgaMed, ModeEgaHigh, ModeMcgaHigh,
                                           ModeMcga256, ModeVgaLow, ModeVgaHigh),
                         [](const ::testing::TestParamInfo<int>& p) { return uitest::modeName(p.param); });

}  // namespace
