// Message boxes: answers by letter, click and Esc, button rows and bar, placeholders, path shortening, error boxes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/listing.h"
#include "image/picture.h"
#include "screen/layout.h"
#include "screen/list_builder.h"
#include "ui/buttons.h"
#include "ui/error_text.h"
#include "ui/message_box.h"
#include "ui/panels.h"
#include "ui/printer_choice.h"
#include "ui/screen.h"
#include "ui/ui_fixture.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::enterMode(ModeVgaHigh);
    drawMainScreen();
    std::strcpy(currentFileName, "CAT");
    std::strcpy(currentPath, "C:\\PICS\\");
    setErrorText("");
    printerIndex = -1;
    printerPort = 0;
  }
  // Centre of the box position k's button.
  void clickButton(int k) {
    const Button& b = DialogButtons[BoxButtons[k]];
    uitest::queueClick((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
  }
};

constexpr uint16_t KeyY = 0x1579, KeyUpperY = 0x1559, KeyN = 0x316E, KeyC = 0x2E63, KeyP = 0x1970;

TEST_F(MessageBoxTest, AnswersByLetterAndEsc) {
  struct Case {
    const char* what;
    MessageBlock block;
    std::vector<uint16_t> keys;
    uint16_t answer;
  };
  const Case cases[] = {
      {"y", MsgConfirmQuit, {KeyY}, 0x1559},
      {"Y", MsgConfirmQuit, {KeyUpperY}, 0x1559},
      {"Esc is the second button", MsgConfirmQuit, {keyEsc}, 0x014E},
      {"Enter is no answer", MsgConfirmQuit, {keyEnter, KeyN}, 0x314E},
      {"other letters are ignored", MsgConfirmQuit, {0x1E61, 0x2064, KeyN}, 0x314E},
      {"one button ignores Esc", MsgNoPrintMemory, {keyEsc, 0x1E61, KeyC}, 0x2E43},
      {"Continue by O", MsgColourWarning, {0x186F}, 0x184F},
      {"Esc answers Cancel", MsgColourWarning, {keyEsc}, 0x0143},
      {"three buttons", MsgPrinting, {KeyP}, 0x1950},
  };
  for (const Case& c : cases) {
    keyboardClear();
    for (uint16_t k : c.keys) keyboardPush(k);
    EXPECT_EQ(messageBox(-1, -1, c.block, true), c.answer) << c.what;
    EXPECT_TRUE(keyboardEmpty()) << c.what;
  }
}

TEST_F(MessageBoxTest, AnswersByClick) {
  // Draw once to learn where the buttons go, then click them.
  for (int k : {1, 2}) {
    messageBox(-1, -1, MsgConfirmQuit, false);
    clickButton(k);
    const uint16_t answer = messageBox(-1, -1, MsgConfirmQuit, true);
    EXPECT_EQ(answer, k == 1 ? 0x1559 : 0x314E);
  }
  // A click beside the buttons is no answer; a key after it is.
  messageBox(-1, -1, MsgConfirmQuit, false);
  const Button& yes = DialogButtons[BoxButtons[1]];
  uitest::queueClick(yes.x1 - 3, yes.y1 - 3);
  keyboardPush(KeyN);
  // The key and the click arrive together; the click wins but hits nothing.
  EXPECT_EQ(messageBox(-1, -1, MsgConfirmQuit, true), 0x314E);
}

TEST_F(MessageBoxTest, NoticeWithoutButtonsNeverWaits) {
  EXPECT_EQ(messageBox(-1, -1, MsgFormattingHelp, true), 0);
  EXPECT_EQ(messageBox(-1, -1, MsgLoading, false), 0);
  for (int k = 1; k <= BoxButtonMax; ++k) EXPECT_EQ(BoxButtons[k], -1);
}

TEST_F(MessageBoxTest, RowsButtonsAndBar) {
  messageBox(-1, -1, MsgPrinting, false);
  EXPECT_EQ(BoxButtons[1], ButtonPause);
  EXPECT_EQ(BoxButtons[2], ButtonContinue);
  EXPECT_EQ(BoxButtons[3], ButtonCancel);
  EXPECT_EQ(BoxButtons[4], -1);
  const Button& pause = DialogButtons[ButtonPause];
  const Button& cont = DialogButtons[ButtonContinue];
  const Button& cancel = DialogButtons[ButtonCancel];
  EXPECT_EQ(pause.x1, cont.x1);          // short rows are left-aligned
  EXPECT_GT(cont.y1, pause.y2);          // a second row
  EXPECT_EQ(cont.y1, cancel.y1);
  EXPECT_GT(cancel.x1, cont.x2);
  EXPECT_LT(ProgressBar.y2, pause.y1);   // the bar above the buttons
  EXPECT_EQ(ProgressBar.y2 - ProgressBar.y1, buttonHeight);
}

TEST_F(MessageBoxTest, ProgressBarGrowsToFull) {
  messageBox(-1, -1, MsgLoading, false);
  const Rect bar = ProgressBar;
  const int fill = roleColour(26);
  const int midY = (bar.y1 + bar.y2) / 2;
  auto filledTo = [&] {
    int last = -1;
    for (int x = bar.x1 + 2; x <= bar.x2; ++x)
      if (GetPixel(x, midY) == fill) last = x;
    return last;
  };
  progressBar(-1, 10);
  EXPECT_EQ(filledTo(), -1);
  progressBar(0, 1);
  EXPECT_EQ(filledTo(), bar.x1 + 2 + (bar.x2 - bar.x1 - 4) / 2);
  progressBar(479, 479);
  EXPECT_EQ(filledTo(), bar.x2 - 2);
  progressBar(5000, 479);  // never past the bar
  EXPECT_EQ(filledTo(), bar.x2 - 2);
  EXPECT_NE(GetPixel(bar.x2, midY), fill);
  // A new box starts with an empty bar, and its first step fills from the left.
  messageBox(-1, -1, MsgLoading, false);
  EXPECT_EQ(filledTo(), -1);
  progressBar(0, 3);
  EXPECT_EQ(filledTo(), bar.x1 + 2 + (bar.x2 - bar.x1 - 4) / 4);
  EXPECT_EQ(GetPixel(bar.x1 + 2, midY), fill);
}

TEST_F(MessageBoxTest, PlaceholdersExpandInOrder) {
  imageColours = 256;
  viewableColours = 16;
  struct Case {
    const char* error;
    int printer, port;
    const char* line;
    const char* expanded;
  };
  const Case cases[] = {
      {"^F is not a proper PCX file.", -1, 0, " ^E", " CAT.PCX is not a proper PCX file."},
      {"", -1, 0, "You can view ^D colors.", "You can view 16 colors."},
      {"", -1, 0, "^F has ^I colors.", "CAT.PCX has 256 colors."},
      {"", -1, 0, "^F and ^F", "CAT.PCX and ^F"},   // only the first of each
      {"", -1, 0, "on ^O on ^R.", "on  on LPT1."},  // no printer chosen yet
      {"", 13, 3, "on ^O on ^R.", "on HP LaserJet on COM1."},
      {"", 0, 9, "^R", ""},                         // not a port
      {"", -1, 0, "Printing ^P^F", "Printing C:\\PICS\\CAT.PCX"},
      {"", -1, 0, "^X ^ and ^", "^X ^ and ^"},
      // A value can bring in a later placeholder, which is expanded too, but not an earlier one.
      {"^I", -1, 0, "^E ^D", "256 16"},
      {"^E!", -1, 0, "^E", "^E!"},
  };
  for (const Case& c : cases) {
    setErrorText(c.error);
    printerIndex = c.printer;
    printerPort = c.port;
    char out[256];
    expandPlaceholders(c.line, out);
    EXPECT_EQ(std::string(out), c.expanded) << c.line;
  }
}

// Names are shown as they are named: a value is inserted once, and a
// placeholder inside it (or formed by it with the text before) is left alone.
TEST_F(MessageBoxTest, ValuesAreNeverExpandedAgain) {
  imageColours = 256;
  viewableColours = 16;
  struct Case {
    const char* name;
    const char* path;
    const char* error;
    const char* line;
    const char* expanded;
  };
  const Case cases[] = {
      {"^P^P^P^P", "C:\\", "", "^F has ^I colors.", "^P^P^P^P.PCX has 256 colors."},
      {"^P^P", "C:\\PICS\\", "", "^P^F", "C:\\PICS\\^P^P.PCX"},
      {"^O", "C:\\", "", "^F on ^O", "^O.PCX on HP LaserJet"},
      {"^E", "C:\\", "Disk full.", "^F: ^E", "^E.PCX: Disk full."},
      {"^D", "C:\\", "", "^D ^F", "16 ^D.PCX"},
      {"CAT", "C:\\^R\\", "", "Do you wish to replace file ^F on ^P?", "Do you wish to replace file CAT.PCX on C:\\^R\\?"},
      {"CAT", "C:\\^R\\", "", "on ^P via ^R", "on C:\\^R\\ via LPT1"},
      {"PIC", "C:\\", "", "^^F", "^PIC.PCX"},   // "^" and the value's P make no placeholder
      // The error text is a line of the program's own, whose placeholders are filled.
      {"^P", "C:\\", "^F is not a proper PCX file.", " ^E", " ^P.PCX is not a proper PCX file."},
  };
  for (const Case& c : cases) {
    std::snprintf(currentFileName, sizeof currentFileName, "%s", c.name);
    std::snprintf(currentPath, sizeof currentPath, "%s", c.path);
    setErrorText(c.error);
    printerIndex = 13;
    printerPort = 0;
    char out[256];
    expandPlaceholders(c.line, out);
    EXPECT_EQ(std::string(out), c.expanded) << c.line << " with " << c.name << " in " << c.path;
  }
  // A shortened path keeps its marks: the folder ^R in it stays, the line's own ^R names the port.
  std::snprintf(currentPath, sizeof currentPath, "C:\\WWWWWWWW\\MMMMMMMM\\WWWWWWWW\\MMMMMMMM\\WWWWWWWW\\MMMMMMMM\\^R\\");
  char out[256];
  expandPlaceholders("from ^P to ^R.", out);
  const std::string shown = out;
  EXPECT_NE(shown.find("\\...\\"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\\^R\\ to LPT1."), std::string::npos) << shown;
}

TEST_F(MessageBoxTest, AliasedNamesKeepTheirTilde) {
  std::strcpy(currentFileName, "FLOORP~1");
  std::strcpy(currentPath, "C:\\LONGDI~1\\");
  char out[256];
  expandPlaceholders("^P^F", out);
  EXPECT_EQ(std::string(out), "C:\\LONGDI\x16" "1\\FLOORP\x16" "1.PCX");
}

TEST_F(MessageBoxTest, ShortenPathStepByStep) {
  // The first directory is wider than "...", so taking it away shortens the line.
  const std::string line = "from C:\\AAA\\B\\C\\.";
  struct Case {
    const char* fitsExactly;  // the step whose width is the limit
    const char* result;
  };
  const Case cases[] = {
      {"from C:\\AAA\\B\\C\\.", "from C:\\AAA\\B\\C\\."},
      {"from C:\\...\\B\\C\\.", "from C:\\...\\B\\C\\."},
      {"from C:\\...\\C\\.", "from C:\\...\\C\\."},
      {"from C:\\...\\.", "from C:\\...\\."},
      {"f", "from C:\\...\\."},  // nothing left to remove: shown as it is
  };
  for (const Case& c : cases) {
    char text[256];
    std::strcpy(text, line.c_str());
    shortenPath(text, TextWidth(c.fitsExactly));
    EXPECT_EQ(std::string(text), c.result) << c.fitsExactly;
  }
  char single[256] = "C:\\ only one backslash, far too wide for anything";
  shortenPath(single, 1);
  EXPECT_EQ(std::string(single), "C:\\ only one backslash, far too wide for anything");
}

TEST_F(MessageBoxTest, ErrorBoxPutsTheScreenBack) {
  setErrorText("");
  const auto before = uitest::grab(0, 0, maxX, maxY);
  EXPECT_EQ(showErrorBox(-1, -1, MsgDiskError), 0);  // no error: nothing shown
  EXPECT_EQ(uitest::grab(0, 0, maxX, maxY), before);

  // Another box's buttons are on the screen; the error box must give them back.
  messageBox(-1, 40, MsgPrinting, false);
  const auto withBox = uitest::grab(0, 0, maxX, maxY);
  Button saved[DialogButtonCount];
  std::memcpy(saved, DialogButtons, sizeof saved);
  int8_t savedBox[BoxButtonMax + 1];
  std::memcpy(savedBox, BoxButtons, sizeof savedBox);

  setErrorText("Invalid floating point operation.");
  keyboardPush(0x186F);
  EXPECT_EQ(keyChar(showErrorBox(-1, -1, MsgDiskError)), 'O');
  EXPECT_EQ(uitest::grab(0, 0, maxX, maxY), withBox);
  EXPECT_EQ(std::memcmp(saved, DialogButtons, sizeof saved), 0);
  EXPECT_EQ(std::memcmp(savedBox, BoxButtons, sizeof savedBox), 0);
}

// A loading notice with a Cancel button: a bar, a path line and one row of buttons.
constexpr auto CancellableLoading = makeList("4@", "Loading file ^F", "from ^P.");

TEST_F(MessageBoxTest, ErrorBoxPutsBackAllItCovered) {
  // The estimate of the covered rectangle counts two text rows per item: boxes with
  // a bar and two rows of buttons, a long path or a given corner reach past it.
  std::strcpy(currentPath, "C:\\PICTURES\\HOLIDAYS\\SUMMER\\BEACH\\EVENING\\");
  struct Case {
    int mode;
    MessageBlock block;
    int x, y;
    uint16_t key;
  };
  const Case cases[] = {
      {ModeVgaHigh, MsgDiskError, -1, -1, KeyC},     {ModeVgaHigh, MsgPrinting, -1, -1, KeyC},
      {ModeCgaMed, MsgPrinting, -1, -1, KeyC},       {ModeEgaHigh, MsgConfirmReplace, -1, -1, KeyC},
      {ModeMcga256, MsgColourWarning, 0, 0, KeyC},   {ModeVgaHigh, CancellableLoading.data(), 200, 300, KeyC},
  };
  for (const Case& c : cases) {
    uitest::enterMode(c.mode);
    drawMainScreen();
    setErrorText("Drive not ready.");
    const auto before = uitest::grab(0, 0, maxX, maxY);
    keyboardPush(c.key);
    EXPECT_EQ(keyChar(showErrorBox(c.x, c.y, c.block)), 'C') << uitest::modeName(c.mode);
    EXPECT_TRUE(uitest::grab(0, 0, maxX, maxY) == before)
        << uitest::modeName(c.mode) << " at " << c.x << "," << c.y << ": the box left a mark";
  }
}

TEST_F(MessageBoxTest, ErrorBoxWithoutMemoryIsShownAllTheSame) {
  // Take the whole heap, so nothing is left to save the screen in.
  const size_t size = heapLargestFree();
  void* all = heapAlloc(size);
  ASSERT_NE(all, nullptr);
  setErrorText("Disk full.");
  keyboardPush(KeyC);
  EXPECT_EQ(keyChar(showErrorBox(-1, -1, MsgDiskError)), 'C');
  heapFree(all, size);
  // The box stays on the screen: nothing could be put back.
  const Rect ink = uitest::inkBox(roleColour(10), WorkArea.x1 + 4, WorkArea.y1 + 40, WorkArea.x2 - 30,
                                  WorkArea.y2 - 30);
  EXPECT_LE(ink.x1, ink.x2);
}

}  // namespace
