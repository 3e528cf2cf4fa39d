// Help printing on LPT1, byte for byte: page headers, margins, centred headings,
// form feeds every 51 lines, double-struck marks and tabs; cancelling at the
// question, by key and at the error box; an off-line printer asking once per write.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/help_fixture.h"
#include "help/help_print.h"
#include "help/help_texts.h"
#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "platform/ports/ports.h"
#include "scratch_dir.h"
#include "screen/layout.h"
#include "ui/buttons.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/ui_fixture.h"

namespace {

using helptest::listOf;

constexpr uint16_t KeyO = 0x186F, KeyC = 0x2E63, KeyX = 0x2D78;

// What the printer gets for one line without marks or tabs.
std::string printed(const std::string& text) {
  std::string out;
  std::string body = text;
  if (!body.empty() && body[0] == '\3') {
    out.append((64 - body.size()) / 2, ' ');
    body.erase(0, 1);
  }
  return out + std::string(8, ' ') + body + "\r\n";
}

std::string header() {
  std::string out;
  for (int i = 0; i < 6; ++i) out += printed("");
  return out + printed("\3PCX Vantolyr") + printed("");
}

// A job as the printer sees it: a header on every page of 51 lines, each page ended by a form feed.
std::string job(const std::vector<std::string>& lines) {
  std::string out = header();
  for (size_t i = 0; i < lines.size(); ++i) {
    out += printed(lines[i]);
    if ((i + 1) % 51 == 0) {
      out += printed("\f");
      if (i + 1 < lines.size()) out += header();
    }
  }
  if (lines.size() % 51 != 0) out += printed("\f");
  return out;
}

std::vector<std::string> numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("Line " + std::to_string(i) + " ");
  return lines;
}

class HelpPrint : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    uitest::enterMode(ModeVgaHigh);
    drawMainScreen();
    dir = makeScratchDir("helpprint");
    ASSERT_FALSE(dir.empty());
    startPrinter(-1);
  }
  void TearDown() override {
    if (printerDeviceHandle >= 0) dosClose(printerDeviceHandle);
    printerDeviceHandle = -1;
    portsStop();
    ::unsetenv("VANTOLY_LPT1");
    takeResultCode();
    removeScratchDir(dir);
  }
  // LPT1 writes to dir/lpt1 (opened anew, so a removed file is made again);
  // status -1 is a ready printer, else the forced status byte.
  void startPrinter(int status) {
    if (printerDeviceHandle >= 0) dosClose(printerDeviceHandle);
    char error[256] = {};
    ASSERT_TRUE(dosInit(("C=" + dir.string()).c_str(), error, sizeof error)) << error;
    ::setenv("VANTOLY_LPT1", (dir / "lpt1").c_str(), 1);
    MachineConfig config;
    config.lptStatus[0] = status;
    portsStart(config);
    openHelpPrinter();
    ASSERT_GE(printerDeviceHandle, 0);
  }
  std::string output() {
    portsFlush();
    return readHostFile(dir / "lpt1");
  }
  void keys(std::initializer_list<uint16_t> k) {
    keyboardClear();
    for (uint16_t key : k) keyboardPush(key);
  }
};

TEST_F(HelpPrint, PagesOfFiftyOneLines) {
  for (int n : {1, 51, 52, 103}) {
    std::filesystem::remove(dir / "lpt1");
    startPrinter(-1);
    const std::vector<std::string> lines = numbered(n);
    const std::vector<uint8_t> list = listOf(lines);
    keys({KeyO});
    printHelp(list.data());
    EXPECT_EQ(output(), job(lines)) << n << " lines";
    EXPECT_TRUE(keyboardEmpty());
  }
}

TEST_F(HelpPrint, WholeHelpTextWithCentredHeadings) {
  std::vector<std::string> lines;
  for (int i = 0; i < listCount(HelpText); ++i) lines.emplace_back(listView(HelpText, i));
  keys({KeyO});
  printHelp(HelpText);
  const std::string got = output();
  EXPECT_EQ(got, job(lines));
  // The title: (64 - 33) / 2 spaces, the margin, the text without its heading byte.
  EXPECT_NE(got.find(std::string(15 + 8, ' ') + "P C X   'V A N T O L Y   H E L P\r\n"), std::string::npos);
  EXPECT_EQ(got.find('\3'), std::string::npos);
}

TEST_F(HelpPrint, MarksAreStruckTwiceAndTabsGoToTheScreenColumns) {
  // 640 pixels: tab stops every 64 pixels, that is every 8 character cells.
  const std::vector<uint8_t> list = listOf({"ab\tc~XY~z", "\t\tq", "123456789\tr", "\3~Mid~"});
  keys({KeyO});
  printHelp(list.data());
  const std::string margin(8, ' ');
  const std::string expected = header() + margin + "ab      cXY\b\bXYz\r\n" + margin + std::string(16, ' ') + "q\r\n" +
                               margin + "123456789       r\r\n" + std::string(29, ' ') + margin + "Mid\b\b\bMid\r\n" +
                               printed("\f");
  EXPECT_EQ(output(), expected);
}

TEST_F(HelpPrint, CancelAtTheQuestionPrintsNothing) {
  for (uint16_t answer : {KeyC, keyEsc}) {
    keys({answer});
    printHelp(HelpText);
    EXPECT_EQ(output(), "") << answer;
  }
}

TEST_F(HelpPrint, CKeyCancelsAfterTheLineAndEndsThePage) {
  const std::vector<std::string> lines = numbered(60);
  const std::vector<uint8_t> list = listOf(lines);
  keys({KeyO, KeyC});
  printHelp(list.data());
  EXPECT_EQ(output(), header() + printed(lines[0]) + printed("\f"));
}

// Presses the left button on the Cancel button of the printing box once it is shown.
void clickCancelPoll(PollKind kind) {
  if (kind != PollKind::Mouse) return;
  if (BoxButtons[1] == ButtonCancel) {
    const Button& b = DialogButtons[ButtonCancel];
    mouseHostMove((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    mouseHostButtons(ButtonLeft);
  } else {
    mouseHostButtons(0);
  }
}
const HostOps ClickCancelHost = {"click cancel", uitest::testStart, clickCancelPoll, uitest::testTone,
                                 nullptr, uitest::testStop};

TEST_F(HelpPrint, ClickOnCancelStopsAfterTheLine) {
  const std::vector<std::string> lines = numbered(60);
  const std::vector<uint8_t> list = listOf(lines);
  hostSetOps(&ClickCancelHost);
  keys({KeyO});
  printHelp(list.data());
  hostSetOps(&uitest::TestHost);
  EXPECT_EQ(output(), header() + printed(lines[0]) + printed("\f"));
}

TEST_F(HelpPrint, OffLinePrinterAsksOncePerFailedWrite) {
  startPrinter(0x08);
  // Continue twice repeats the first write twice; Cancel ends the job. The X is left over.
  keys({KeyO, KeyO, KeyO, KeyC, KeyX});
  printHelp(HelpText);
  EXPECT_EQ(readKeyNoWait(), KeyX) << "one box per failed write";
  EXPECT_TRUE(keyboardEmpty());
  EXPECT_EQ(output(), "");
}

TEST_F(HelpPrint, ContinueAfterAFailedWriteLosesNothing) {
  const std::vector<std::string> lines = numbered(5);
  const std::vector<uint8_t> list = listOf(lines);
  dosInjectWriteFailure(1, DosWriteFault);
  keys({KeyO, KeyO});
  printHelp(list.data());
  EXPECT_TRUE(keyboardEmpty());
  EXPECT_EQ(output(), job(lines));
}

TEST_F(HelpPrint, CancelAtTheErrorBoxEndsTheJob) {
  const std::vector<std::string> lines = numbered(5);
  const std::vector<uint8_t> list = listOf(lines);
  keys({KeyO});
  printHelp(list.data());
  const std::string whole = output();
  std::filesystem::remove(dir / "lpt1");
  startPrinter(-1);
  // The first header's margin fails; the job stops without asking for more.
  dosInjectWriteFailure(1, DosWriteFault);
  keys({KeyO, KeyC, KeyX});
  printHelp(list.data());
  EXPECT_EQ(readKeyNoWait(), KeyX);
  EXPECT_EQ(output(), "");
  EXPECT_FALSE(whole.empty());
}

}  // namespace
