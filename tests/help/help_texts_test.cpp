// The help and about texts keep the conventions the viewer and the printer
// rely on: line lengths, headings, paragraph line ends, the sections in order.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "help/help_texts.h"

namespace {

// Reads the packed string lists through listCount and listView and compares them with fixed
// expectations, so an edit to either text has to be matched here. The help test checks each line
// by itself while collecting the headings, then compares those as a whole; the about test pins its
// few lines by index.
TEST(HelpTexts, HelpTextFollowsItsConventions) {
  const int n = listCount(HelpText);
  EXPECT_EQ(n, 265);
  std::vector<std::string> headings;
  int blankRun = 0;
  for (int i = 0; i < n; ++i) {
    const std::string_view line = listView(HelpText, i);
    // The size counts the marker byte and the closing space too, so a paragraph line has at most
    // 66 characters before its space.
    EXPECT_LE(line.size(), 67u) << "line " << i;
    EXPECT_EQ(line.find('~'), std::string_view::npos) << "line " << i;
    // The empty check must come first, as an empty view has no line[0] to read.
    if (!line.empty() && static_cast<uint8_t>(line[0]) == HeadingByte) {
      headings.emplace_back(line.substr(1));
    } else if (!line.empty() && i != n - 1) {
      EXPECT_EQ(line.back(), ' ') << "paragraph line " << i << " must end with a space";
    }
    // Counts empty lines in a row: two pass, a third fails, and text resets the count.
    blankRun = line.empty() ? blankRun + 1 : 0;
    EXPECT_LE(blankRun, 2) << "line " << i;
  }
  EXPECT_EQ(listView(HelpText, n - 1), "                        -- E N D --");
  const std::vector<std::string> sections = {
      "P C X   'V A N T O L Y   H E L P", "HOW HELP IS ORGANIZED", "SECTION 1: WHAT DOES 'VANTOLY DO?",
      "SECTION 2: HOW TO USE 'VANTOLY", "The Mouse and Keyboard", "Loading .PCX Files", "Clipping Images",
      "Save .PCX Files With a New Name (Save As)", "Saving .PCX Clips", "Changing Your Video Resolution",
      "Printing", "SECTION 3: THE 'VANTOLY MENU", "BUTTONS AND SUB-MENUS", "FILE BUTTON", "CLIP BUTTON",
      "VIDEO BUTTON", "F1 HELP BUTTON", "F9 ABOUT BUTTON", "Esc EXIT BUTTON",
      "SECTION 4: SPECIAL KEYS AND SWITCHES"};
  // Whole vectors are compared, so a missing, extra, repeated or moved heading fails.
  EXPECT_EQ(headings, sections);
  bool mouseLine = false, escLine = false;
  for (int i = 0; i < n; ++i) {
    mouseLine |= listView(HelpText, i) == "Use the same point and click-style mouse movements that have ";
    escLine |= listView(HelpText, i) == " ESC - Exits a dialog box (when noted) or exits the program. ";
  }
  EXPECT_TRUE(mouseLine);
  EXPECT_TRUE(escLine);
}

TEST(HelpTexts, AboutTextHasItsThirteenLines) {
  // Stops the test on a wrong count, before the fixed indexes below are used.
  ASSERT_EQ(listCount(AboutText), 13);
  EXPECT_EQ(listView(AboutText, 0), "\3~PCX 'Vantoly~");
  EXPECT_EQ(listView(AboutText, 1), "\3Version 1.00");
  for (int i : {2, 4, 5, 6}) EXPECT_EQ(static_cast<uint8_t>(listView(AboutText, i)[0]), HeadingByte) << i;
  EXPECT_EQ(listView(AboutText, 3), "");
  EXPECT_EQ(listView(AboutText, 7), "");
  EXPECT_EQ(listView(AboutText, 8), "Command Switches:");
  EXPECT_EQ(listView(AboutText, 9), "  /M      Set Monochrome mode");
  EXPECT_EQ(listView(AboutText, 10), "  /C      Set CGA mode");
  EXPECT_EQ(listView(AboutText, 11), "  /E      Set EGA mode");
  EXPECT_EQ(listView(AboutText, 12), "  /V      Set VGA mode");
}

}  // namespace
