// Re-flowing texts to the help area's width: carried words, paragraph ends,
// over-wide words, lines that are never joined, and a destination that is too small.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/format_text.h"
#include "help/help_fixture.h"
#include "help/help_texts.h"
#include "screen/layout.h"
#include "ui/ui_fixture.h"

namespace {

using helptest::linesOf;
using helptest::listOf;

// A refused call is recorded by EXPECT and the test goes on, so the 4096 bytes must be ample for
// each case. The 0xEE filler keeps unwritten bytes from passing for zero-length lines.
std::vector<std::string> format(const std::vector<std::string>& source, int width) {
  const std::vector<uint8_t> in = listOf(source);
  std::vector<uint8_t> out(4096, 0xEE);
  EXPECT_TRUE(formatText(in.data(), out.data(), static_cast<uint32_t>(out.size()), width));
  return linesOf(out.data());
}

class FormatText : public ::testing::Test {
 protected:
  // The mode has to be entered before a test measures text, since the widths passed to formatText
  // are pixels of this mode.
  void SetUp() override { uitest::enterMode(ModeVgaHigh); }
};

TEST_F(FormatText, CarriesWordsByTheRules) {
  // The width of two four-letter words and a space each: a third word overflows.
  const int w = textWidthTabs("aaaa bbbb ");
  struct Case {
    const char* what;
    std::vector<std::string> source, expected;
  };
  // In the first case "cccc" would make a third word on a line as wide as two, so it is carried
  // and put before "dddd ", which fills the next line exactly. An empty source line ends a
  // paragraph; after a carry it comes out as two empty lines, otherwise as one.
  const Case cases[] = {
      {"carry joins the next line", {"aaaa bbbb cccc ", "dddd "}, {"aaaa bbbb ", "cccc dddd "}},
      {"overflowed paragraph end gives two empty lines",
       {"aaaa bbbb cccc ", "", "eeee "},
       {"aaaa bbbb ", "cccc ", "", "", "eeee "}},
      {"paragraph end without carry stays one empty line", {"aaaa ", "", "eeee "}, {"aaaa ", "", "eeee "}},
      {"carry wider than a line is split again",
       {"aaaa bbbb cccc dddd eeee ffff "},
       {"aaaa bbbb ", "cccc dddd ", "eeee ffff "}},
      {"word wider than the window stands alone",
       {"xxxxxxxxxxxxxxxxxxxxxxxx yy "},
       {"xxxxxxxxxxxxxxxxxxxxxxxx ", "yy "}},
      {"single over-wide word is left whole", {"xxxxxxxxxxxxxxxxxxxxxxxx"}, {"xxxxxxxxxxxxxxxxxxxxxxxx"}},
      {"heading is never joined", {"aaaa bbbb cccc ", "\3Head"}, {"aaaa bbbb ", "cccc ", "\3Head"}},
      {"space-led line is never joined", {"aaaa bbbb cccc ", " indented"}, {"aaaa bbbb ", "cccc ", " indented"}},
      {"tab-led line is never joined", {"aaaa bbbb cccc ", "\tTabbed"}, {"aaaa bbbb ", "cccc ", "\tTabbed"}},
      {"a tab before the last word goes with it", {"aaaa bbbb\tcccc "}, {"aaaa bbbb", "\tcccc "}},
      {"carry at the end of the text", {"aaaa bbbb cccc "}, {"aaaa bbbb ", "cccc "}},
  };
  for (const Case& c : cases) EXPECT_EQ(format(c.source, w), c.expected) << c.what;
}

TEST_F(FormatText, HelpTextKeepsEveryWordInNarrowWindows) {
  // Whatever the width, re-flowing only moves blanks: the words come out in order.
  auto words = [](const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) {
      // Tabs count as blanks, but the heading byte \3 stays in the text, so losing one fails the
      // comparison.
      for (char c : l) all += (c == ' ' || c == '\t') ? ' ' : c;
      // Without this blank the last word of a line would fuse with the first of the next.
      all += ' ';
    }
    std::vector<std::string> out;
    size_t i = 0;
    while (i < all.size()) {
      while (i < all.size() && all[i] == ' ') ++i;
      size_t j = i;
      while (j < all.size() && all[j] != ' ') ++j;
      // Blanks at the end of the text leave i and j both at its end, which must not add an empty
      // word.
      if (j > i) out.push_back(all.substr(i, j - i));
      i = j;
    }
    return out;
  };
  const std::vector<std::string> source = linesOf(HelpText);
  for (int width : {120, 200, 300, 500}) {
    // Narrow windows split lines, and each new line costs a length byte, hence room beyond the
    // source's size.
    std::vector<uint8_t> out(listSize(HelpText) * 3);
    ASSERT_TRUE(formatText(HelpText, out.data(), static_cast<uint32_t>(out.size()), width)) << width;
    const std::vector<std::string> lines = linesOf(out.data());
    EXPECT_EQ(words(lines), words(source)) << width;
    for (const std::string& l : lines) {
      std::string body = l;
      while (!body.empty() && body.back() == ' ') body.pop_back();
      if (textWidthTabs(body) > width) {
        // The search starts at the first character that is neither blank nor heading byte, so a
        // space found after it means a second word that should have been wrapped.
        EXPECT_EQ(body.find(' ', body.find_first_not_of(" \3")), std::string::npos)
            << width << ": a line wider than the window holds more than one word: " << l;
      }
    }
  }
}

TEST_F(FormatText, StopsAtTheEndOfASmallDestination) {
  // Every word on a line of its own needs more room than the source had.
  const std::vector<uint8_t> in = listOf({"aaaa bbbb cccc dddd eeee ffff gggg "});
  // The source takes 37 bytes: a length byte, 35 characters and the end mark. One word per line
  // would take 7 * 6 + 1 = 43, so an overrun lands in the 8 guard bytes.
  std::vector<uint8_t> out(in.size() + 8, 0xEE);
  const uint32_t capacity = static_cast<uint32_t>(in.size());
  EXPECT_FALSE(formatText(in.data(), out.data(), capacity, textWidthTabs("aaaa")));
  for (size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE) << "byte " << i << " written";
  const std::vector<std::string> lines = linesOf(out.data());
  // The next check indexes the first line, so an empty list must stop the test here.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "aaaa ");
  // Even a refused call has to leave an ended list that fits the capacity.
  EXPECT_LT(listSize(out.data()), static_cast<int>(capacity) + 1);
}

}  // namespace
