// String lists and the table of every interface text: menus, hints, names, button labels, message blocks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// A StringList is a row of items, each a length byte (0..254) and that many text
// bytes, closed by a byte 255. The pointer addresses its first byte. Inside items
// "~" toggles hotkey marking, a leading byte 3 centres, a tab moves to the next
// tab stop and "^X" placeholders are expanded in message lines.
using StringList = const uint8_t*;
// A message block: item 0 holds the button codes ("0".."?" a button, space a new
// row, "@" a progress bar), the further items are the lines.
using MessageBlock = StringList;

constexpr uint8_t ListEnd = 255;
constexpr size_t ListTextMax = 254;

// A copied item: NUL-terminated, at most 254 characters.
struct ListText {
  uint8_t length = 0;
  char text[256] = {};
  std::string_view view() const { return std::string_view(text, length); }
};

int listCount(StringList list);
// Copy of item n (from 0); empty when the list has no item n (also for n < 0).
ListText listItem(StringList list, int n);
// Address of the length byte of item n, or of the end marker when the list ends first.
const uint8_t* listItemAt(StringList list, int n);
// Bytes the list occupies, end marker included.
int listSize(StringList list);
// Text of the item whose length byte is at item (no copy).
inline std::string_view itemText(const uint8_t* item) {
  if (item == nullptr || *item == ListEnd) return {};
  return std::string_view(reinterpret_cast<const char*>(item + 1), *item);
}
// Item n without copying; empty when there is none.
inline std::string_view listView(StringList list, int n) {
  if (n < 0) return {};
  return itemText(listItemAt(list, n));
}

// Lists of the text table.
extern const StringList TitleLines;         // 4
extern const StringList NoticeLines;        // 9
extern const StringList MainButtonLabels;   // 6
extern const StringList MainButtonHints;    // 6
extern const StringList FileMenuLabels;     // 7
extern const StringList ClipMenuLabels;     // 3
extern const StringList FileMenuHints;      // 7
extern const StringList LoadDialogHints;    // 5
extern const StringList SaveDialogHints;    // 5
extern const StringList OrientationHint;    // 1
extern const StringList PrinterDialogHint;  // 1
extern const StringList ClipMenuHints;      // 3
extern const StringList AutoClipHint;       // 1
extern const StringList ManualClipHints;    // 4
extern const StringList VideoDialogHint;    // 1
extern const StringList HelpStatusText;     // 1
extern const StringList AboutStatusText;    // 1
extern const StringList PrintProgressHints; // 2
extern const StringList PrinterNames;       // 15
extern const StringList VideoModeNames;     // 11
extern const StringList ButtonLabels;       // 16
extern const StringList PcxLoadErrorTexts;  // 2
extern const StringList PromptClickOrKey;   // 1
extern const StringList PromptKey;          // 1

// Indexes into ButtonLabels (and DialogButtons).
enum ButtonIndex : int {
  ButtonYes = 0, ButtonNo = 1, ButtonReplace = 2, ButtonOk = 3, ButtonCancel = 4,
  ButtonPause = 5, ButtonContinue = 6, ButtonPortrait = 7, ButtonLandscape = 8,
  ButtonLoad = 9, ButtonSave = 10, ButtonLpt1 = 11, ButtonLpt2 = 12, ButtonLpt3 = 13,
  ButtonCom1 = 14, ButtonCom2 = 15,
};
constexpr int DialogButtonCount = 16;

// Message blocks.
extern const MessageBlock MsgConfirmQuit;
extern const MessageBlock MsgPrinting;
extern const MessageBlock MsgFormattingHelp;
extern const MessageBlock MsgNoHelpMemory;
extern const MessageBlock MsgPreparingPrint;
extern const MessageBlock MsgSaving;
extern const MessageBlock MsgLoading;
extern const MessageBlock MsgReturning;
extern const MessageBlock MsgConfirmReplace;
extern const MessageBlock MsgClipAnother;
extern const MessageBlock MsgSaveClipData;
extern const MessageBlock MsgAddClipData;
extern const MessageBlock MsgColourWarning;
extern const MessageBlock MsgNoPrinter;
extern const MessageBlock MsgPrinterReady;
extern const MessageBlock MsgNoPrintMemory;
extern const MessageBlock MsgAbortPrinting;
extern const MessageBlock MsgMemoryError;
extern const MessageBlock MsgPrinterError;
extern const MessageBlock MsgDiskError;
extern const MessageBlock MsgErrorText;

// Every list of the table by name, in table order (message blocks included), for
// tools and tests that walk them all.
struct NamedList {
  const char* name = "";
  StringList list = nullptr;
  bool isMessageBlock = false;
};
extern const NamedList TextTable[];
extern const int TextTableCount;
