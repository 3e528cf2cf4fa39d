// The help viewer: paging limits, the shared top line, texts that fit without a
// scroll bar, one-line scrolling drawn as a full redraw would, main buttons
// handed back, and the notice when there is no memory to format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/format_text.h"
#include "help/help_texts.h"
#include "help/help_view.h"
#include "image/huge.h"
#include "platform/graphics/graphics.h"
#include "platform/memory/heap.h"
#include "screen/layout.h"
#include "screen/list_builder.h"
#include "ui/buttons.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/scroll_bar.h"
#include "ui/ui_fixture.h"

namespace {

// Lines the viewer makes of a text in the current mode.
int formattedLines(StringList text) {
  std::vector<uint8_t> out(listSize(text) * 2);
  formatText(text, out.data(), static_cast<uint32_t>(out.size()), helpTextWidth);
  return listCount(out.data());
}

void pushKeys(std::initializer_list<uint16_t> keys) {
  keyboardClear();
  for (uint16_t k : keys) keyboardPush(k);
}

// The rectangle of the text rows and the scroll bar beside them.
std::vector<int> helpScreen() {
  return uitest::grab(HelpTextArea.x1, ViewArea.y1, vScrollBar.downBox.x2, HelpTextArea.y2);
}

constexpr auto ShortText = makeList("\3Short", "", "Three lines ");

class HelpView : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    uitest::enterMode(GetParam());
    drawMainScreen();
  }
};

TEST_P(HelpView, PageDownStopsAtTheLastFullPage) {
  const int maxTop = formattedLines(HelpText) - helpRows();
  ASSERT_GT(maxTop, helpRows());
  // A whole page down, then one that would pass the end.
  pushKeys({keyPgDn, keyPgDn, keyEsc});
  int top = maxTop - helpRows() - 1;
  EXPECT_EQ(showHelp(HelpText, HelpStatusText, top), keyEsc);
  EXPECT_EQ(top, maxTop);
  pushKeys({keyPgDn, keyPgDn, keyEsc});
  top = 0;
  showHelp(HelpText, HelpStatusText, top);
  EXPECT_EQ(top, 2 * helpRows());
  // End goes there too, Home back to the start, and a start beyond the end is limited.
  pushKeys({keyHome, keyEnd, keyEsc});
  top = 0;
  showHelp(HelpText, HelpStatusText, top);
  EXPECT_EQ(top, maxTop);
  pushKeys({keyPgUp, keyEsc});
  top = 100000;
  showHelp(HelpText, HelpStatusText, top);
  EXPECT_EQ(top, maxTop - helpRows());
}

TEST_P(HelpView, AboutStartsWithinItsOwnLinesAfterTheHelp) {
  int top = 0;
  pushKeys({keyEnd, keyF9});
  EXPECT_EQ(showHelp(HelpText, HelpStatusText, top), keyF9);
  ASSERT_GT(top, 13);
  pushKeys({keyEsc});
  EXPECT_EQ(showHelp(AboutText, AboutStatusText, top), keyEsc);
  const int lines = formattedLines(AboutText);
  EXPECT_EQ(top, lines > helpRows() ? lines - helpRows() : 0) << lines << " lines, " << helpRows() << " rows";
}

TEST_P(HelpView, TextThatFitsHasNoBarAndIgnoresTheScrollKeys) {
  int top = 0;
  pushKeys({keyEsc});
  showHelp(ShortText.data(), AboutStatusText, top);
  const std::vector<int> before = helpScreen();
  // The bar's place shows the work area's face only.
  const Rect bar = uitest::inkBox(roleColour(10), vScrollBar.upBox.x1, vScrollBar.upBox.y1,
                                  vScrollBar.downBox.x2, vScrollBar.downBox.y2);
  EXPECT_GT(bar.x1, bar.x2) << "a scroll bar is drawn";
  // F5 would ask for the printer and take the Esc as its answer.
  pushKeys({keyEnd, keyPgDn, keyDown, keyUp, keyHome, keyF5, keyEsc});
  top = 0;
  EXPECT_EQ(showHelp(ShortText.data(), AboutStatusText, top), keyEsc);
  EXPECT_EQ(top, 0);
  EXPECT_TRUE(keyboardEmpty());
  EXPECT_EQ(helpScreen(), before);
}

TEST_P(HelpView, OneLineScrollsLookLikeAFullRedraw) {
  struct Case {
    const char* what;
    std::initializer_list<uint16_t> keys;
    int top;
  };
  const Case cases[] = {
      {"down three", {keyDown, keyDown, keyDown, keyEsc}, 3},
      {"down five, up two", {keyDown, keyDown, keyDown, keyDown, keyDown, keyUp, keyUp, keyEsc}, 3},
      {"page down, up one", {keyPgDn, keyUp, keyEsc}, -1},
  };
  for (const Case& c : cases) {
    int top = 0;
    pushKeys(c.keys);
    showHelp(HelpText, HelpStatusText, top);
    const int expectedTop = c.top >= 0 ? c.top : helpRows() - 1;
    ASSERT_EQ(top, expectedTop) << c.what;
    const std::vector<int> scrolled = helpScreen();
    pushKeys({keyEsc});
    showHelp(HelpText, HelpStatusText, top);
    EXPECT_EQ(helpScreen(), scrolled) << c.what;
  }
}

TEST_P(HelpView, WithoutTheRowSaverEveryLineRedrawsThePage) {
  // The heap keeps one block just big enough for the formatted text, none for a row.
  const size_t formatted = static_cast<size_t>(listSize(HelpText)) * 12 / 10;
  std::vector<std::pair<void*, size_t>> taken;
  for (size_t want = formatted; want > 0;) {
    void* p = heapAlloc(want);
    if (p == nullptr) {
      const size_t largest = heapLargestFree();
      if (largest == 0) break;
      want = largest < want ? largest : want - 1;
      continue;
    }
    taken.emplace_back(p, want);
  }
  for (auto it = taken.begin(); it != taken.end(); ++it)
    if (it->second == formatted) {
      heapFree(it->first, it->second);
      taken.erase(it);
      break;
    }
  const size_t row = ImageSize(HelpTextArea.x1 + 1, 0, HelpTextArea.x2 - 1, lineHeight - 1);
  ASSERT_GE(heapLargestFree(), formatted);
  ASSERT_LT(heapTotalFree() - formatted, row) << "room left for the row saver";
  int top = 0;
  pushKeys({keyDown, keyDown, keyDown, keyUp, keyEsc});
  showHelp(HelpText, HelpStatusText, top);
  EXPECT_EQ(top, 2);
  const std::vector<int> scrolled = helpScreen();
  for (auto& [p, size] : taken) heapFree(p, size);
  pushKeys({keyEsc});
  showHelp(HelpText, HelpStatusText, top);
  EXPECT_EQ(helpScreen(), scrolled);
}

TEST_P(HelpView, AWordWiderThanTheAreaStaysOffTheScrollBar) {
  // Two texts of 40 lines, one opening with a word far wider than the area.
  std::vector<uint8_t> plain, wide;
  for (int i = 0; i < 40; ++i) {
    const std::string line = i == 0 ? std::string(200, 'W') : "line ";
    wide.push_back(static_cast<uint8_t>(line.size()));
    wide.insert(wide.end(), line.begin(), line.end());
    plain.push_back(5);
    plain.insert(plain.end(), {'l', 'i', 'n', 'e', ' '});
  }
  plain.push_back(ListEnd);
  wide.push_back(ListEnd);
  auto rightOfText = [] { return uitest::grab(HelpTextArea.x2, ViewArea.y1, vScrollBar.downBox.x2, HelpTextArea.y2); };
  int top = 0;
  pushKeys({keyEsc});
  showHelp(plain.data(), HelpStatusText, top);
  const std::vector<int> expected = rightOfText();
  pushKeys({keyEsc});
  showHelp(wide.data(), HelpStatusText, top);
  EXPECT_EQ(rightOfText(), expected);
}

TEST_P(HelpView, ClickOnAMainButtonEndsItAndRightClickDoesNothing) {
  int top = 0;
  const Button& about = MainButtons[5];
  keyboardClear();
  uitest::mouseSteps().push_back(uitest::MouseStep{about.x1 + 2, about.y1 + 2, ButtonRight});
  uitest::mouseSteps().push_back(uitest::MouseStep{about.x1 + 2, about.y1 + 2, 0});
  uitest::queueClick(about.x1 + 2, about.y1 + 2);
  EXPECT_EQ(showHelp(HelpText, HelpStatusText, top), keyF9);
  EXPECT_TRUE(helpEndedByClick());
  const Button& exitButton = MainButtons[6];
  uitest::queueClick(exitButton.x1 + 2, exitButton.y1 + 2);
  EXPECT_EQ(showHelp(HelpText, HelpStatusText, top), keyEsc);
  EXPECT_TRUE(helpEndedByClick()) << "a click on Exit, which the menu takes as a wish to quit";
  pushKeys({keyEsc});
  EXPECT_EQ(showHelp(HelpText, HelpStatusText, top), keyEsc);
  EXPECT_FALSE(helpEndedByClick());
}

TEST_P(HelpView, ClicksOnTheBarScroll) {
  int top = 0;
  // The down arrow twice, then the track below the thumb (a page).
  keyboardClear();
  // The bar is placed by the layout, so its boxes are known before the viewer runs.
  uitest::queueClick((vScrollBar.downBox.x1 + vScrollBar.downBox.x2) / 2, vScrollBar.downBox.y2 - 1);
  uitest::queueClick((vScrollBar.downBox.x1 + vScrollBar.downBox.x2) / 2, vScrollBar.downBox.y2 - 1);
  uitest::queueClick((vScrollBar.track.x1 + vScrollBar.track.x2) / 2, vScrollBar.track.y2 - 1);
  // The track waits for the release itself; the viewer's repeat wait then reads the mouse once more.
  uitest::mouseSteps().push_back(uitest::MouseStep{vScrollBar.track.x1, vScrollBar.track.y2 - 1, 0});
  const Button& file = MainButtons[1];
  uitest::queueClick(file.x1 + 2, file.y1 + 2);
  EXPECT_EQ(showHelp(HelpText, HelpStatusText, top), keyAltF);
  EXPECT_EQ(top, 2 + helpRows());
}

TEST_P(HelpView, WithoutMemoryItSaysSoAndShowsNothing) {
  // Take every block the heap could give the formatted text.
  std::vector<std::pair<void*, size_t>> taken;
  for (size_t want = heapLargestFree(); want > 0; want = heapLargestFree()) {
    void* p = heapAlloc(want);
    if (p == nullptr) break;
    taken.emplace_back(p, want);
  }
  int top = 5;
  pushKeys({keyEsc, 0x186F});  // Esc is no answer to a box with one button
  EXPECT_EQ(showHelp(HelpText, HelpStatusText, top), 0);
  EXPECT_TRUE(keyboardEmpty());
  EXPECT_EQ(top, 5);
  for (auto& [p, size] : taken) heapFree(p, size);
}

INSTANTIATE_TEST_SUITE_P(Modes, HelpView,
                         ::testing::Values(ModeCgaMed, ModeCgaHigh, ModeEgaHigh, ModeVgaHigh, ModeMcga256),
                         [](const ::testing::TestParamInfo<int>& p) { return uitest::modeName(p.param); });

}  // namespace
