// The video mode dialog and the load and save dialog as the layout rules place
// them in the four resolution classes: every rectangle is worked out here from
// the rules and the class's metrics, then looked for on the screen while the
// dialog waits for its first key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_dialog.h"
#include "image/view.h"
#include "pcx/reader_fixture.h"
#include "platform/host/host.h"
#include "shell/main_menu.h"
#include "ui/input.h"
#include "ui/view_keys.h"

namespace {

// The screen as colour numbers, kept when the dialog first asks for a key;
// then the dialog is sent away with leaveKey (again whenever it asks).
std::vector<int> shown;
int shownWidth = 0;
uint16_t leaveKey = keyEsc;
void capturePoll(PollKind kind) {
  if (kind != PollKind::Keyboard || !keyboardEmpty()) return;
  if (shown.empty()) {
    shownWidth = maxX + 1;
    for (int y = 0; y <= maxY; ++y)
      for (int x = 0; x <= maxX; ++x) shown.push_back(GetPixel(x, y));
  }
  keyboardPush(leaveKey);
}
void quietTone(int, int) {}
void quietBeep() {}
const HostOps CaptureHost = {"capture", nullptr, capturePoll, quietTone, quietBeep, nullptr};

int at(int x, int y) { return shown[size_t(y) * size_t(shownWidth) + size_t(x)]; }

// The metrics of a class as its table gives them; the rest is worked from these.
struct Class {
  const char* name;
  int mode;
  int W, H;                       // maxX, maxY
  int lh, g;                      // lineHeight and lineGap of an "A" of 8 pixels scaled by 8, 8, 14 or 20 eighths
  int aw, ah, fi, tx, m;          // arrowWidth, arrowHeight, frameInset, thumbInsetX, alignMask
};
const Class Classes[] = {
    {"320x200", ModeVgaLow, 319, 199, 9, 1, 13, 8, 4, 3, -8},
    {"640x200", ModeEgaMed, 639, 199, 9, 1, 20, 8, 7, 4, -8},
    {"640x350", ModeEgaHigh, 639, 349, 15, 3, 20, 14, 7, 4, -8},
    {"640x480", ModeVgaHigh, 639, 479, 22, 4, 20, 20, 7, 4, -8},
};

struct Box { int x1, y1, x2, y2; };

// Widest label of a list without its "~" marks: the font is an input of the layout.
int widest(StringList list) {
  int w = 0;
  for (int i = 0; i < listCount(list); ++i) {
    std::string plain;
    for (char c : listView(list, i))
      if (c != '~') plain += c;
    w = std::max(w, TextWidth(plain.c_str()));
  }
  return w;
}

// DialogArea from the main screen's rules.
Box dialogArea(const Class& c) {
  const int bh = c.lh + c.g + 2;
  const int pw = (widest(MainButtonLabels) + c.W / 20) & ~1;
  const int messageTop = c.H - c.g - 2 - bh;
  const int panelBottom = messageTop - c.g - 2;
  const Box work{pw + 5, 0, c.W - c.fi / 2, panelBottom - c.g - 2};
  const int titleBottom = 2 + c.lh + c.g + 1;
  const Box view{(work.x1 + 7) & c.m, titleBottom + 3 + c.H / 200, ((work.x2 - c.aw - c.fi + c.tx) & c.m) - 1,
                 work.y2 - c.ah - 4};
  const int barRight = view.x2 + c.fi / 2 + c.aw;
  return Box{view.x1, view.y1, barRight, work.y2 - 2};
}

int face() { return ColourRoles[10]; }
int light() { return ColourRoles[11]; }
int dark() { return ColourRoles[12]; }

// A raised (or sunken) panel whose corners are exactly b: lit top-left and dark
// bottom-right corner pixels, and the dialog's face just outside them.
::testing::AssertionResult panelAt(const Box& b, bool raised) {
  const int topLeft = raised ? light() : dark(), bottomRight = raised ? dark() : light();
  if (at(b.x1, b.y1) != topLeft || at(b.x2, b.y2) != bottomRight || at(b.x1 - 1, b.y1) != face() ||
      at(b.x1, b.y1 - 1) != face() || at(b.x2 + 1, b.y2) != face() || at(b.x2, b.y2 + 1) != face())
    return ::testing::AssertionFailure() << "no panel at " << b.x1 << "," << b.y1 << "-" << b.x2 << "," << b.y2;
  return ::testing::AssertionSuccess();
}

// Bounding box of one colour inside a rectangle of the captured screen.
Box inkOf(int colour, const Box& r) {
  Box out{32767, 32767, -1, -1};
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (at(x, y) == colour) {
        out.x1 = std::min(out.x1, x);
        out.y1 = std::min(out.y1, y);
        out.x2 = std::max(out.x2, x);
        out.y2 = std::max(out.y2, y);
      }
  return out;
}

// Pixels of a colour other than 0 in column x of the live screen, rows 0..rows.
int inkInColumn(int x, int rows) {
  int n = 0;
  for (int y = 0; y <= rows; ++y) n += GetPixel(x, y) != 0;
  return n;
}

std::string text(const Box& b) {
  return std::to_string(b.x1) + "," + std::to_string(b.y1) + "-" + std::to_string(b.x2) + "," + std::to_string(b.y2);
}

class DialogGeometry : public PictureMachine {
 protected:
  void SetUp() override {
    PictureMachine::SetUp();
    findDrives();
    putFile("A.PCX", "x");
    setModeAvailability(9);
  }
  void TearDown() override {
    hostSetOps(nullptr);
    freeListing();
    PictureMachine::TearDown();
  }
  void enter(const Class& c) {
    enterMode(c.mode);
    ASSERT_EQ(maxX, c.W) << c.name;
    ASSERT_EQ(maxY, c.H) << c.name;
    ASSERT_EQ(lineHeight, c.lh) << c.name << ": the text is not drawn at the size the layout is made for";
    ASSERT_EQ(lineGap, c.g) << c.name;
    shown.clear();
    keyboardClear();
    leaveKey = keyEsc;
    hostSetOps(&CaptureHost);
  }
};

TEST_F(DialogGeometry, VideoDialogAsLaidOut) {
  for (const Class& c : Classes) {
    enter(c);
    int index = c.mode;
    EXPECT_EQ(videoModeDialog(index), keyEsc) << c.name;
    ASSERT_FALSE(shown.empty()) << c.name;

    const Box a = dialogArea(c);
    const int t = c.lh + c.g + 1, e = c.W >> (15 - 3 * c.tx), d = (c.fi + 1) / 4;
    const int k = (c.ah + 4) / 8 - (c.H < 250 ? 1 : 0);
    const int rowHeight = c.lh + 1;
    Box list{a.x1 + e, a.y1 + 2 * (t + 2) + c.g / 2 + 1, a.x2 - e, 0};
    list.y2 = list.y1 + 11 * rowHeight + k + 1;
    const int bw = widest(ButtonLabels) + 5, bh = c.lh + c.g + 2;
    const int buttonsY = a.y2 - c.lh - 2 * c.g - 4;
    const Box ok{a.x1 + e + 20, buttonsY, a.x1 + e + 20 + bw, buttonsY + bh};
    const Box cancel{a.x2 - bw - e - 20, buttonsY, a.x2 - e - 20, buttonsY + bh};

    // Nothing is squeezed: the eleven rows end above the buttons.
    EXPECT_LT(list.y2, buttonsY) << c.name;
    EXPECT_LE(ok.y2, a.y2) << c.name;
    EXPECT_TRUE(panelAt(list, false)) << c.name << " list " << text(list);
    EXPECT_TRUE(panelAt(ok, true)) << c.name << " Ok " << text(ok);
    EXPECT_TRUE(panelAt(cancel, true)) << c.name << " Cancel " << text(cancel);
    // The current mode's row is lit: the bar spans the list inset by d + 2 and is a row high.
    const int barTop = list.y1 + 1 + c.mode * rowHeight;
    const Box bar{list.x1 + d + 2, barTop, list.x2 - d - 2, barTop + rowHeight - 1};
    const Box lit = inkOf(ColourRoles[22], Box{list.x1 + 2, list.y1 + 1, list.x2 - 2, list.y2 - 1});
    EXPECT_EQ(text(lit), text(bar)) << c.name << ": the highlight bar";
    // Every row's text stays inside its row.
    const Box ink = inkOf(ColourRoles[20], Box{list.x1 + 2, list.y1 + 1, list.x2 - 2, list.y2 - 1});
    EXPECT_GE(ink.y1, list.y1 + 1) << c.name;
    EXPECT_LE(ink.y2, list.y1 + 11 * rowHeight) << c.name;
  }
}

TEST_F(DialogGeometry, FileDialogButtonsAsLaidOut) {
  for (const Class& c : Classes) {
    for (bool loadMode : {true, false}) {
      enter(c);
      char name[13] = "A";
      const std::string what = std::string(c.name) + (loadMode ? " load" : " save");
      EXPECT_NE(fileDialog(currentPath, name, loadMode), keyEnter) << what;
      ASSERT_FALSE(shown.empty()) << what;

      const Box a = dialogArea(c);
      // The list box 14 pixels in from the panel's left edge, 14 "W" plus the folder
      // sign plus an arrow box wide; its top is where its lit left edge starts.
      const int left = a.x1 + 14;
      const int right = left + 14 * TextWidth("W") + charWidths[127] + c.aw;
      int top = a.y1 + 1;
      while (top < a.y2 && !(at(left, top) == light() && at(left, top + 1) == light() && at(right, top) == dark()))
        ++top;
      ASSERT_LT(top, a.y2) << what << ": no list box";
      int bottom = top;
      while (bottom < a.y2 && at(left, bottom + 1) == light()) ++bottom;
      EXPECT_TRUE(panelAt(Box{left, top, right, bottom}, true)) << what << " list";
      // Right of the list's scroll bar (a quarter arrow box off the list), the accept
      // button 5 and Cancel 7 line heights below the list box's top.
      const int barRight = right + c.aw / 4 + c.aw;
      const int bw = widest(ButtonLabels) + 5, bh = c.lh + c.g + 2;
      const int bx = barRight + 14;
      const Box accept{bx, top + 5 * c.lh, bx + bw, top + 5 * c.lh + bh};
      const Box cancel{bx, top + 7 * c.lh, bx + bw, top + 7 * c.lh + bh};
      EXPECT_TRUE(panelAt(accept, true)) << what << " accept " << text(accept);
      EXPECT_TRUE(panelAt(cancel, true)) << what << " Cancel " << text(cancel);
      EXPECT_LT(accept.y2, cancel.y1) << what;
      EXPECT_LE(cancel.y2, a.y2 - 2) << what << ": Cancel inside the panel";
      EXPECT_LE(bottom, a.y2 - 2) << what << ": the list inside the panel";
    }
  }
}

// The full-screen hint starts at (maxX - its width) div 2, in every class.
TEST_F(DialogGeometry, FullScreenHintStartsHalfTheRestIn) {
  constexpr const char* Hint = "Press F10 or the right mouse button to return to the menu.";
  for (const Class& c : Classes) {
    // A small picture in the middle of the screen leaves the hint's rows clear.
    PcxPicture p;
    p.header = makeHeader(1, 4, 16, 8);
    p.header.Colormap[45] = p.header.Colormap[46] = p.header.Colormap[47] = 255;
    p.lines.assign(8, std::vector<uint8_t>(8, 0x0F));
    putFile("HINT.PCX", pcxBytes(p));
    enter(c);
    hostSetOps(nullptr);
    ASSERT_TRUE(load("HINT")) << c.name;
    setupMainView();
    hostSetOps(&CaptureHost);
    leaveKey = keyF10;
    fullScreenView();
    hostSetOps(nullptr);
    ASSERT_FALSE(shown.empty()) << c.name;
    // Where the ink of "P" starts in its cell: measured, not assumed.
    SetFillStyle(SolidFill, 0);
    Bar(0, 0, 40, 40);
    SetColor(maxColour);
    OutTextXY(0, 0, "P");
    int bearing = 0;
    while (bearing < 20 && inkInColumn(bearing, 40) == 0) ++bearing;
    const int hintY = c.H - c.lh - c.g;
    const int ground = at(0, c.H);
    int left = c.W;
    for (int y = hintY; y <= c.H; ++y)
      for (int x = 0; x <= c.W; ++x)
        if (at(x, y) != ground) left = std::min(left, x);
    EXPECT_EQ(left, (c.W - TextWidth(Hint)) / 2 + bearing) << c.name;
  }
}

}  // namespace
