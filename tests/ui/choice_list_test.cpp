// Tests of list rows: rows past the list's end, texts cut to 40 characters,
// indent steps, and the roles and colours a row leaves behind.
#include <string>
#include <vector>

#include "pcx/reader_fixture.h"
#include "ui/choice_list.h"
#include "ui/panels.h"
#include "ui/text_draw.h"

namespace {

struct Drawn {
  int x, y;
  std::string text;
};
std::vector<Drawn> drawn;
void recordRow(int x, int y, std::string_view text) { drawn.push_back({x, y, std::string(text)}); }

std::vector<uint8_t> makeList(const std::vector<std::string>& items) {
  std::vector<uint8_t> list;
  for (const std::string& s : items) {
    list.push_back(uint8_t(s.size()));
    list.insert(list.end(), s.begin(), s.end());
  }
  list.push_back(255);
  return list;
}

class ChoiceList : public PictureMachine {
 protected:
  RowTextProc saved = nullptr;
  void SetUp() override {
    PictureMachine::SetUp();
    enterMode(ModeVgaHigh);
    saved = RowTextDrawer;
    RowTextDrawer = recordRow;
    drawn.clear();
  }
  void TearDown() override {
    RowTextDrawer = saved;
    PictureMachine::TearDown();
  }
};

TEST_F(ChoiceList, RowsPastTheEndAreClearedAndLongTextsCut) {
  const std::string longText(45, 'W');
  const std::vector<uint8_t> list = makeList({"C:", "PICS", longText});
  ListBox box;
  box.x1 = 100;
  box.y1 = 100;
  box.x2 = 400;
  box.y2 = 300;
  box.textX = 110;
  box.firstRowY = 120;
  SetFillStyle(SolidFill, 5);
  Bar(0, 0, 639, 479);
  drawListRows(box, list.data(), 0, 5, 1, 20);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[2].text, longText.substr(0, 40));
  EXPECT_EQ(drawn[0].x, 110);
  EXPECT_EQ(drawn[1].x, 110 + listIndent(1, 1));
  EXPECT_EQ(drawn[2].x, drawn[1].x);   // past the indent levels every row stays at the last step
  EXPECT_EQ(drawn[2].y, 160);
  // The two rows without items are cleared in the panel's colour, edge to edge.
  const int panel = roleColour(10);
  for (int y : {181, 200, 220})
    for (int x : {102, 250, 398}) EXPECT_EQ(GetPixel(x, y), panel) << x << "," << y;
  EXPECT_EQ(GetPixel(101, 181), 5);   // the panel's edges are left alone
}

TEST_F(ChoiceList, IndentSteps) {
  EXPECT_EQ(listIndent(0, 3), 0);
  EXPECT_EQ(listIndent(2, 0), 0);   // no levels: no row is indented
  EXPECT_GT(listIndent(1, 3), 0);
  EXPECT_GT(listIndent(2, 3), listIndent(1, 3));
  EXPECT_EQ(listIndent(5, 2), listIndent(2, 2));
}

TEST_F(ChoiceList, RowsLeaveTheirRolesAndRestoreTheColour) {
  RowStyle style;
  style.x1 = 50;
  style.x2 = 200;
  style.barHeight = 10;
  SetColor(3);
  drawRowLit(style, 60, 100, "LIT");
  EXPECT_EQ(textColours.textRole, style.litText);
  EXPECT_EQ(textColours.hotkeyRole, style.litHotkey);
  EXPECT_EQ(GetPixel(50, 100), roleColour(style.litFill));
  EXPECT_EQ(GetPixel(200, 110), roleColour(style.litFill));
  EXPECT_EQ(GetColor(), 3);
  drawRow(style, 60, 100, "PLAIN");
  EXPECT_EQ(textColours.textRole, style.normalText);
  EXPECT_EQ(textColours.hotkeyRole, style.normalHotkey);
  EXPECT_EQ(GetPixel(50, 100), roleColour(style.normalFill));
  EXPECT_EQ(GetColor(), 3);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].text, "PLAIN");
}

}  // namespace
