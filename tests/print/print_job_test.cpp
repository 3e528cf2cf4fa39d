// The print job driven like a user at the keyboard and mouse: clicks on the
// boxes' buttons, the pause, and the engine's errors shown instead of a
// silent failure. Whole streams are compared in the script test.
#include <string>

#include "image/image_ops.h"
#include "image/palette.h"
#include "image/picture.h"
#include "print/print_job.h"
#include "print_fixture.h"
#include "print_steps.h"
#include "ui/error_text.h"
#include "ui/message_box.h"
#include "ui/panels.h"
#include "ui/printer_choice.h"
#include "ui/ui_fixture.h"

namespace {

using namespace printsteps;

// Filled columns of the current box's progress bar.
int barFill() {
  int filled = 0;
  const int y = (ProgressBar.y1 + ProgressBar.y2) / 2;
  for (int x = ProgressBar.x1 + 2; x < ProgressBar.x2 - 1; ++x) filled += GetPixel(x, y) == roleColour(26);
  return filled;
}

// A 64 x 40 picture of four grey bars on the "Epson FX": 8 x 8 cells, 40 bands.
class PrintJob : public PrintMachine {
 protected:
  static constexpr int Width = 64, Height = 40, Rows = Height;
  void SetUp() override {
    PrintMachine::SetUp();
    uitest::enterMode(ModeVgaHigh);
    hostSetOps(&printsteps::Host);
    printsteps::reset();
    savedOps = imageOps;
    picture.assign(ImageHeaderBytes + 16, 0);
    setImageHeader(picture.data(), Width / 8, Height - 1);
    currentHeader.Xmax = Width - 1;
    currentHeader.Ymax = Height - 1;
    imageBuffer = picture.data();
    imageOps.getPixel = [](int x, int) -> uint8_t { return static_cast<uint8_t>(x / 16); };
    const uint8_t greys[4][3] = {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};
    for (int c = 0; c < 4; ++c) setPaletteEntry(c, greys[c][0], greys[c][1], greys[c][2]);
    printerIndex = 3;
    printerPort = 0;
    printOrientation = 0;
    setErrorText("");
  }
  void TearDown() override {
    imageBuffer = nullptr;
    imageOps = savedOps;
    printerIndex = -1;
    hostSetOps(&uitest::TestHost);
    PrintMachine::TearDown();
  }
  // Runs the job with the planned steps(); the stream the port received.
  Bytes run() {
    printLoadedImage();
    EXPECT_EQ(dryPolls(), 0) << "the job asked for more input than planned";
    EXPECT_EQ(pageImageSize(), 0u) << "the page was left open";
    return printed();
  }
  Bytes whole() {
    steps() = {key(KeyO)};
    idle(Rows + 40 + 2);
    Bytes all = run();
    std::filesystem::resize_file(lpt1, 0);
    printsteps::reset();
    return all;
  }
  std::vector<uint8_t> picture;
  ImageOps savedOps;
};

TEST_F(PrintJob, ClickingCancelWhileRenderingSendsNothing) {
  steps() = {key(KeyO)};
  idle(5);
  steps().push_back(press(1));
  EXPECT_TRUE(run().empty());
  EXPECT_TRUE(steps().empty()) << "the job did not end on the click";
}

TEST_F(PrintJob, ClickedPauseHoldsThePageUntilContinueIsClicked) {
  const Bytes expected = whole();
  ASSERT_FALSE(expected.empty());
  int before = -1, later = -1;
  steps() = {key(KeyO)};
  idle(Rows + 3);
  steps().push_back(press(1));   // Pause
  steps().push_back(release());
  steps().push_back(look([&] { before = barFill(); }));
  idle(20);
  steps().push_back(look([&] { later = barFill(); }));
  steps().push_back(press(2));   // Continue
  steps().push_back(release());
  idle(40);
  EXPECT_EQ(run(), expected);
  EXPECT_GT(before, 0);
  EXPECT_EQ(later, before) << "bands went on while paused";
}

TEST_F(PrintJob, CancelWhilePausedStillEjectsThePage) {
  const Bytes expected = whole();
  steps() = {key(KeyO)};
  idle(Rows + 3);
  steps().push_back(key(KeyP));
  idle(5);
  steps().push_back(press(3));   // Cancel
  steps().push_back(release());
  const Bytes out = run();
  ASSERT_GT(out.size(), 1u);
  EXPECT_LT(out.size(), expected.size());
  EXPECT_EQ(out.back(), 0x0C) << "no form feed after the cancelled page";
  EXPECT_TRUE(std::equal(out.begin(), out.end() - 1, expected.begin()));
}

// The engine's text of a failed page is shown, and the page is not reported as printed.
TEST_F(PrintJob, APrinterErrorIsShownWithTheEngineText) {
  struct Case {
    int status;
    const char* text;
  };
  const Case cases[] = {{0x80, "Printer offline."}, {0xB0, "Printer out of paper."}, {0x10, "Printer busy."}};
  for (const Case& c : cases) {
    portsStop();
    config.lptStatus[0] = c.status;
    startDevices();
    std::string shown, again;
    steps() = {key(KeyO)};
    idle(Rows + 2);
    steps().push_back(look([&] { shown = ErrorText; }));
    steps().push_back(key(KeyO));   // Continue: the page is tried again
    steps().push_back(look([&] { again = ErrorText; }));
    steps().push_back(key(KeyC));
    EXPECT_TRUE(run().empty()) << c.text;
    EXPECT_EQ(shown, c.text);
    EXPECT_EQ(again, c.text) << "Continue did not try the page again";
    EXPECT_TRUE(steps().empty()) << c.text;
  }
}

TEST_F(PrintJob, CancelInTheReadyQuestionOpensNoPage) {
  steps() = {key(KeyC)};
  EXPECT_TRUE(run().empty());
  steps() = {key(0x011B)};
  EXPECT_TRUE(run().empty());
}

}  // namespace
