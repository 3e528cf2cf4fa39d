// The page setup and printer dialogs answered by keys and clicks: what each
// stores, what Esc keeps, and that the borrowed scroll bar is given back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics/graphics.h"
#include "print/print_dialogs.h"
#include "print_steps.h"
#include "ui/panels.h"
#include "ui/scroll_bar.h"
#include "ui/ui_fixture.h"

namespace {

using namespace printsteps;

constexpr uint16_t Up = 0x4800, Down = 0x5000, Home = 0x4700, End = 0x4F00, Left = 0x4B00, Right = 0x4D00;
constexpr uint16_t Enter = 0x1C0D;
// A capital gets the low byte of its small letter: ch('P') ORs in 50h + 20h = 70h, as ch('p')
// does.
uint16_t ch(char c) { return keyOfChar(c) | static_cast<uint8_t>(c >= 'A' && c <= 'Z' ? c + 32 : c); }

class PrintDialogs : public ::testing::Test {
 protected:
  // The step queue and the dry-poll count are statics that outlive a test, so both are cleared
  // here.
  void SetUp() override {
    uitest::enterMode(ModeVgaHigh);
    hostSetOps(&Host);
    reset();
  }
  void TearDown() override { hostSetOps(&uitest::TestHost); }
  void plan(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) steps().push_back(key(k));
  }
};

// index and port are the values handed in, -1 standing for no printer; result is Enter after a
// confirmation and 0 after a cancel, when both must come back unchanged.
struct PrinterCase {
  const char* what;
  int index, port;
  std::initializer_list<uint16_t> keys;
  uint16_t result;
  int wantIndex, wantPort;
};

TEST_F(PrintDialogs, PrinterDialogByKeys) {
  // Four Downs from 12 go 13, 14, 14, 14. Key 2 sets port 4 and key 3 leaves it there. With index
  // -1 the first model is highlighted, so L and O store 0.
  const PrinterCase cases[] = {
      {"Esc keeps no printer", -1, 0, {Down, ch('2'), EscKey}, 0, -1, 0},
      {"C cancels", 4, 1, {End, ch('t'), ch('c')}, 0, 4, 1},
      {"L, O: the highlighted model on LPT1", -1, 3, {ch('l'), ch('o')}, Enter, 0, 0},
      {"Up on the first model stays", 2, 0, {Up, Up, Up, Up, Enter}, Enter, 0, 0},
      {"Down on the last model stays", 12, 2, {Down, Down, Down, Down, Enter}, Enter, 14, 2},
      {"End and Home", 6, 0, {End, Up, Home, Down, Down, ch('o')}, Enter, 2, 0},
      {"port keys; 3 is none", 3, 0, {ch('2'), ch('3'), Enter}, Enter, 3, 4},
      {"P and 1", 3, 0, {ch('P'), ch('1'), ch('p'), Enter}, Enter, 3, 1},
  };
  for (const PrinterCase& c : cases) {
    reset();
    plan(c.keys);
    int index = c.index, port = c.port;
    const VScrollBar before = vScrollBar;
    EXPECT_EQ(choosePrinterDialog(index, port), c.result) << c.what;
    EXPECT_EQ(index, c.wantIndex) << c.what;
    EXPECT_EQ(port, c.wantPort) << c.what;
    // Once the steps run out, poll types c and o in turn and counts, so a dialog that missed its
    // last key ends with a count above 0 instead of hanging.
    EXPECT_EQ(dryPolls(), 0) << c.what << ": the dialog wanted more keys";
    EXPECT_TRUE(steps().empty()) << c.what << ": the dialog closed early";
    EXPECT_EQ(std::memcmp(&before, &vScrollBar, sizeof before), 0) << c.what << ": scroll bar not given back";
  }
}

// The lit row of the list: the first row of the dialog's left half in the lit bar's colour.
int litRowY() {
  const int x = DialogArea.x1 + (DialogArea.x2 - DialogArea.x1) / 4;
  // The colour must match two pixels further down as well, so a line one pixel thick is not taken
  // for the bar. The result lies 3 pixels below the match, to put a click inside the row.
  for (int y = DialogArea.y1 + 30; y < DialogArea.y2; ++y)
    if (GetPixel(x, y) == roleColour(22) && GetPixel(x, y + 2) == roleColour(22)) return y + 3;
  return -1;
}

TEST_F(PrintDialogs, PrinterDialogByClicks) {
  // A click on another row selects it; a second click on it confirms.
  int rowY = -1;
  int x = DialogArea.x1 + (DialogArea.x2 - DialogArea.x1) / 4;
  steps().push_back(look([&] { rowY = litRowY(); }));
  // The press is built while the dialog runs, as its place comes from the screen. poll has already
  // taken this step off, so push_front sets the press right before the release. Two rows of
  // lineHeight + 1 pixels lead from model 4 to 6.
  steps().push_back(look([&] { steps().push_front(pressAt(x, rowY + 2 * (lineHeight + 1))); }));
  steps().push_back(release());
  steps().push_back(look([&] { steps().push_front(pressAt(x, litRowY())); }));
  steps().push_back(release());
  int index = 4, port = 0;
  EXPECT_EQ(choosePrinterDialog(index, port), Enter);
  EXPECT_GT(rowY, 0) << "no lit row found";
  EXPECT_EQ(index, 6);

  // The scroll bar's down arrow moves the selection; a port button chooses the port; Ok confirms.
  reset();
  // The boxes are read inside the steps, when the dialog has placed its scroll bar and buttons;
  // read earlier, they could hold other positions.
  steps().push_back(look([] {
    steps().push_front(pressAt((vScrollBar.downBox.x1 + vScrollBar.downBox.x2) / 2, (vScrollBar.downBox.y1 + vScrollBar.downBox.y2) / 2));
  }));
  steps().push_back(release());
  steps().push_back(look([] {
    const Button& b = DialogButtons[ButtonCom1];
    steps().push_front(pressAt(b.x1 + 3, b.y1 + 3));
  }));
  steps().push_back(release());
  steps().push_back(look([] { steps().push_front(pressAt(DialogButtons[ButtonOk].x1 + 3, DialogButtons[ButtonOk].y1 + 3)); }));
  steps().push_back(release());
  index = 9;
  port = 0;
  EXPECT_EQ(choosePrinterDialog(index, port), Enter);
  EXPECT_EQ(index, 10);
  EXPECT_EQ(port, 3);
  EXPECT_EQ(dryPolls(), 0);
}

// In start and want, 0 is portrait and 1 landscape.
struct SetupCase {
  const char* what;
  int start;
  std::initializer_list<uint16_t> keys;
  int want;
};

TEST_F(PrintDialogs, PageSetupByKeys) {
  const SetupCase cases[] = {
      {"Right, Enter", 0, {Right, Enter}, 1},
      {"Right, Left is the start again", 0, {Right, Left, Enter}, 0},
      {"Esc after a change keeps it", 0, {Right, EscKey}, 0},
      {"L, O", 0, {ch('l'), ch('o')}, 1},
      {"P, then C keeps landscape", 1, {ch('P'), ch('c')}, 1},
      {"P, Enter", 1, {ch('p'), Enter}, 0},
      {"other keys do nothing", 1, {ch('x'), Down, Enter}, 1},
  };
  for (const SetupCase& c : cases) {
    reset();
    plan(c.keys);
    int orientation = c.start;
    // Enter and Esc both return 0, so the orientation alone shows whether a change was stored.
    EXPECT_EQ(pageSetupDialog(orientation), 0) << c.what;
    EXPECT_EQ(orientation, c.want) << c.what;
    EXPECT_EQ(dryPolls(), 0) << c.what;
    EXPECT_TRUE(steps().empty()) << c.what;
  }
}

TEST_F(PrintDialogs, PageSetupClickOnOk) {
  // Right comes first so that the click shows: a click that cancelled would leave 0.
  steps().push_back(key(Right));
  steps().push_back(look([] { steps().push_front(pressAt(DialogButtons[ButtonOk].x1 + 3, DialogButtons[ButtonOk].y1 + 3)); }));
  steps().push_back(release());
  int orientation = 0;
  pageSetupDialog(orientation);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(dryPolls(), 0);
}

}  // namespace
