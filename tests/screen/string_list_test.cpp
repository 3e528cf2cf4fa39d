// String lists and the text table: the list operations at their edges and the exact table contents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/list_builder.h"
#include "screen/text_table.h"

namespace {

// Both lists stand at namespace scope, so the addresses that data() puts in the case table stay
// valid. An empty list still takes one byte, its end marker.
constexpr auto Empty = makeList();
constexpr auto Three = makeList("one", "", "three");

TEST(StringList, OperationsOnSmallLists) {
  struct Case {
    StringList list;
    int count, size;
    const char* items[4];
  };
  // The size counts a length byte for each item and the end marker: "one" takes 4 bytes, "" takes
  // 1, "three" takes 6, and the marker makes 12.
  const Case cases[] = {
      {Empty.data(), 0, 1, {"", "", "", ""}},
      {Three.data(), 3, 1 + 4 + 1 + 6, {"one", "", "three", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(listCount(c.list), c.count);
    EXPECT_EQ(listSize(c.list), c.size);
    // Asking for four items goes past the end of both lists, where the text must come back empty.
    for (int n = 0; n < 4; ++n) EXPECT_EQ(std::string(listItem(c.list, n).text), c.items[n]) << n;
    EXPECT_EQ(listItem(c.list, -1).length, 0);
    // Past the end the address is that of the end marker.
    EXPECT_EQ(*listItemAt(c.list, c.count), ListEnd);
    // The walk stops at the marker however large the index is, so it does not read beyond the
    // list.
    EXPECT_EQ(listItemAt(c.list, c.count + 5), listItemAt(c.list, c.count));
  }
  // Item 2 starts after the 4 bytes of "one" and the single length byte of the empty item.
  EXPECT_EQ(listItemAt(Three.data(), 2) - Three.data(), 5);
}

TEST(StringList, ItemOf254BytesIsLegal) {
  std::string text(254, 'x');
  // The list fills bytes 0 to 255: the length, 254 characters and the marker, which gives the 256
  // that listSize must return.
  uint8_t list[256 + 1];
  list[0] = 254;
  for (int i = 0; i < 254; ++i) list[1 + i] = 'x';
  list[255] = ListEnd;
  EXPECT_EQ(listCount(list), 1);
  EXPECT_EQ(listSize(list), 256);
  EXPECT_EQ(std::string(listItem(list, 0).text), text);
}

TEST(StringList, ListOfLinesIsTheListOfItsLines) {
  // Empty lines at the start, inside and at the end are items too.
  constexpr auto fromLines = makeListOfLines("\nab\n\nc d \n");
  // Each line break separates two items, so four breaks give five items, and the blank at the end
  // of "c d " is kept.
  constexpr auto fromItems = makeList("", "ab", "", "c d ", "");
  EXPECT_EQ(std::vector<uint8_t>(fromLines.begin(), fromLines.end()),
            std::vector<uint8_t>(fromItems.begin(), fromItems.end()));
  constexpr auto one = makeListOfLines("x");
  EXPECT_EQ(listCount(one.data()), 1);
  // The array must be exactly as long as the list it holds, with no spare bytes after the marker.
  EXPECT_EQ(listSize(one.data()), static_cast<int>(one.size()));
}

TEST(TextTable, ListCountsAndSelectedItems) {
  struct Case {
    StringList list;
    int count;
    int item;
    const char* text;
  };
  const Case cases[] = {
      {TitleLines, 4, 1, "Load 'em up, Clip 'em out!"},
      {TitleLines, 4, 2, ""},
      {NoticeLines, 9, 4, ""},
      {MainButtonLabels, 6, 3, "~F1~ Help"},
      {MainButtonHints, 6, 2, "Change 'Vantoly's video mode"},
      {FileMenuLabels, 7, 6, "P~r~int..."},
      {ClipMenuLabels, 3, 1, ""},
      {FileMenuHints, 7, 1, "-"},
      {LoadDialogHints, 5, 3, "Press \"L\" to load file"},
      {SaveDialogHints, 5, 2, "Choose directory to save to or file to replace"},
      {ClipMenuHints, 3, 2, "Clip and save image to a new file"},
      {ManualClipHints, 4, 1, "Arrows/mouse enlarge; Insert/mouse click end"},
      {HelpStatusText, 1, 0, "PgUp/Dn= scroll; F5=print; Esc=exit"},
      {PrintProgressHints, 2, 1, "\"P\" to pause; \"O\" to continue; \"C\" to cancel"},
      {PrinterNames, 15, 12, "CITOH 8510"},
      {VideoModeNames, 11, 6, "MCGA256   \t320 x 200 x 256 colors"},
      {ButtonLabels, 16, 6, "C~o~ntinue"},
      {ButtonLabels, 16, 12, "L~P~T2"},
      {PcxLoadErrorTexts, 2, 1, "^F is not a proper PCX file."},
      {PromptClickOrKey, 1, 0, "Click mouse or press any key to continue..."},
      {MsgPrinting, 3, 0, "5 64@"},
      {MsgFormattingHelp, 3, 0, ""},
      {MsgReturning, 3, 2, "Please wait."},
      {MsgMemoryError, 3, 2, " ^E"},
      {MsgPrinterError, 3, 2, " ^E "},
      {MsgDiskError, 3, 2, "  ^E "},
      {MsgColourWarning, 4, 2, "^F has ^I colors."},
      {MsgNoPrintMemory, 3, 1, "You do not have enough memory to print this image."},
  };
  for (const Case& c : cases) {
    // The count is checked along with the text because an index past the end also gives "": for
    // {TitleLines, 4, 2, ""} only the count shows that item 2 is a real empty line.
    EXPECT_EQ(listCount(c.list), c.count) << c.text;
    EXPECT_EQ(std::string(listItem(c.list, c.item).text), c.text);
  }
  EXPECT_EQ(listItem(ButtonLabels, 16).length, 0);
  EXPECT_EQ(*listItemAt(ButtonLabels, 16), ListEnd);
}

TEST(TextTable, HintListsHaveTheShapeOfTheirLabels) {
  const StringList pairs[][2] = {
      {MainButtonLabels, MainButtonHints},
      {FileMenuLabels, FileMenuHints},
      {ClipMenuLabels, ClipMenuHints},
  };
  for (const auto& p : pairs) {
    // Asserted, because the loop below uses one index for both lists and is bounded by the labels
    // alone.
    ASSERT_EQ(listCount(p[0]), listCount(p[1]));
    // Separator rows line up: "-" with "-", empty with empty.
    for (int i = 0; i < listCount(p[0]); ++i) {
      const std::string label = listItem(p[0], i).text, hint = listItem(p[1], i).text;
      // The rule is tested from the label's side only: a separator label needs the same hint, but
      // an empty hint beside an ordinary label is not reported.
      if (label.empty() || label == "-") {
        EXPECT_EQ(hint, label) << i;
      }
    }
  }
}

TEST(TextTable, MessageBlocksHaveValidButtonCodes) {
  int blocks = 0;
  for (int i = 0; i < TextTableCount; ++i) {
    const NamedList& entry = TextTable[i];
    if (!entry.isMessageBlock) continue;
    ++blocks;
    const ListText codes = listItem(entry.list, 0);
    EXPECT_LE(codes.length, 9) << entry.name;
    // In ASCII '0' to '?' is an unbroken run of 16 characters, as many as ButtonLabels has items.
    // A blank and '@' are allowed besides, as in "5 64@".
    for (char c : codes.view()) EXPECT_TRUE((c >= '0' && c <= '?') || c == ' ' || c == '@') << entry.name;
    // Item 0 holds the codes, so two items means at least one line of message.
    EXPECT_GE(listCount(entry.list), 2) << entry.name;
  }
  // Without this total the test would pass even if no entry were marked as a message block. Adding
  // or removing a block means changing the number.
  EXPECT_EQ(blocks, 21);
}

}  // namespace
