// Every interface text of the program as StringLists, built at compile time.
#include "screen/list_builder.h"
#include "screen/text_table.h"

namespace {

// Holds the wording of menus, hints, dialogs and messages as constant byte arrays and hands it out
// by pointer. makeList lays out each array during compilation; a const pointer to its first length
// byte is what the header declares, and a TextTable row gives the same address together with a
// name. Items are found by position, so their order and count must stay in step with the lists and
// enums they are matched with. A new list needs an array, a pointer, an extern declaration in the
// header and a table row.
constexpr auto titleLines = makeList("Velmora's", "Load 'em up, Clip 'em out!", "",
                                     "Picture viewer, clipper and printer");
// One "~" pair here spans several words, from PCX to Vantoly. The empty fifth item is stored as a
// single zero length byte and still counts, which makes nine items.
constexpr auto noticeLines = makeList(
    "~PCX 'Vantoly~ loads, views and clips", "PCX pictures, saves them and prints",
    "them in eleven CGA, EGA, MCGA and VGA", "modes, from the keyboard or the mouse.", "",
    "Choose a main button by its hotkey,", "by Enter or with a click. F1 gives help,",
    "F10 shows the picture full-screen and", "Esc leaves the program.");
// Shares its order with mainButtonHints: index 2 is Video in both. A pair of marks may enclose a
// whole key name such as F1 or Esc, and labelWidth leaves the marks out of the width.
constexpr auto mainButtonLabels =
    makeList("~F~ile", "~C~lip", "~V~ideo", "~F1~ Help", "~F9~ About", "~Esc~ Exit");
constexpr auto mainButtonHints = makeList(
    "Load, save or print .PCX file", "Clip and save a section of a .PCX file",
    "Change 'Vantoly's video mode", "Read program instructions", "Version number and design info",
    "Exit program and return to DOS prompt");
// The "-" items take indexes 1 and 3 here and in fileMenuHints, so Print is item 6 in both.
// Dropping one from a single list would shift every later hint against its label. Print marks its
// r and leaves P to Page Setup, so the five marked letters differ.
constexpr auto fileMenuLabels = makeList("~L~oad .PCX", "-", "~S~ave As...", "-", "~P~age Setup",
                                         "~C~hoose printer...", "P~r~int...");
// The empty middle item keeps index 1 occupied, as in clipMenuHints, so Manual clip copy and its
// hint are both item 2.
constexpr auto clipMenuLabels = makeList("~A~uto clip copy", "", "~M~anual clip copy");
constexpr auto fileMenuHints = makeList(
    "Load a .PCX file from any drive", "-", "Save a .PCX file with a new filename", "-",
    "Set the printing orientation", "Set the computer type and port", "Print the loaded .PCX file");
// The empty item stands where saveDialogHints has its filename hint, so in both lists item 3 is
// the action and item 4 the cancel key. The quoted letters must agree with those marked in
// buttonLabels: L in Load, S in Save, C in Cancel.
constexpr auto loadDialogHints = makeList(
    "L/R Arrows=move; Enter=choose; Tab=next", "", "Arrows=select file; last open folder = current",
    "Press \"L\" to load file", "Press \"C\" to cancel load");
constexpr auto saveDialogHints = makeList(
    "L/R Arrows=move; Enter=choose; Tab=next", "Type new filename; Tab=next",
    "Choose directory to save to or file to replace", "Press \"S\" to save file",
    "Press \"C\" to cancel save");
// Even a single hint is stored as a list, so it is read as item 0 by the same functions as the
// longer lists.
constexpr auto orientationHint = makeList("L/R arrows = select orientation");
constexpr auto printerDialogHint = makeList("U/D arrows=select printer; port=underlined letter");
constexpr auto clipMenuHints =
    makeList("Display Clips in the current file", "", "Clip and save image to a new file");
constexpr auto autoClipHint = makeList("Tab=see clips; Enter=save selected clip");
constexpr auto manualClipHints = makeList(
    "Insert/mouse click start/end clip", "Arrows/mouse enlarge; Insert/mouse click end",
    "Create an AutoClip for this file", "Add to the AutoClip for this file");
constexpr auto videoDialogHint = makeList("Arrows/mouse select new mode");
constexpr auto helpStatusText = makeList("PgUp/Dn= scroll; F5=print; Esc=exit");
constexpr auto aboutStatusText = makeList("Esc=exit About");
// The letters named here are the ones marked in buttonLabels: P in Pause, o in Continue, C in
// Cancel. Changing a mark there means changing this text too.
constexpr auto printProgressHints = makeList("Press \"C\" or click button to cancel",
                                             "\"P\" to pause; \"O\" to continue; \"C\" to cancel");
// An index names a printer by position, from 0 for Epson 9 Pin Generic to 14 for HP DeskJet, so
// inserting a name renumbers all those after it.
constexpr auto printerNames = makeList(
    "Epson 9 Pin Generic", "Epson MX", "Epson RX", "Epson FX", "Epson EX", "Epson LX", "Epson LQ",
    "IBM ProPrinter", "IBM QuietWriter", "NEC 24 Pin", "Panasonic 1092", "Toshiba 24 Pin",
    "CITOH 8510", "HP LaserJet", "HP DeskJet");
// Follows the row order of VideoModeTable, so item 6 describes ModeMcga256. Each name is padded to
// ten characters before its tab. At 8 pixels a character that is 80 pixels, and with maxX 639
// textWidthTabs then moves on to the stop at 128.
constexpr auto videoModeNames = makeList(
    "CGAMed    \t320 x 200 x 4 colors", "CGAHigh   \t640 x 200 x 2 colors",
    "EGALow    \t320 x 200 x 16 colors", "EGAMed    \t640 x 200 x 16 colors",
    "EGAHigh   \t640 x 350 x 16 colors", "MCGAHigh  \t640 x 480 x 2 colors",
    "MCGA256   \t320 x 200 x 256 colors", "VGALow    \t320 x 200 x 16 colors",
    "VGAMed1   \t640 x 200 x 16 colors", "VGAMed2   \t640 x 350 x 16 colors",
    "VGAHigh   \t640 x 480 x 16 colors");
// The order must match ButtonIndex, because message blocks refer to buttons by it: a code is the
// character "0" plus the index, so "4" is Cancel and "?" (15) is COM2. The five port labels mark
// L, P, T, 1 and 2, all different, which lets printerDialogHint ask for the underlined letter.
constexpr auto buttonLabels = makeList(
    "~Y~es", "~N~o", "~R~eplace", "~O~k", "~C~ancel", "~P~ause", "C~o~ntinue", "~P~ortrait",
    "~L~andscape", "~L~oad", "~S~ave", "~L~PT1", "L~P~T2", "LP~T~3", "COM~1~", "COM~2~");
// Item 0 is already text, not button codes, so these rows are not flagged as message blocks in
// TextTable.
constexpr auto pcxLoadErrorTexts =
    makeList("Not enough memory to load ^F.", "^F is not a proper PCX file.");
constexpr auto promptClickOrKey = makeList("Click mouse or press any key to continue...");
constexpr auto promptKey = makeList("Press any key to continue...");

// Codes 0 and 1 are Yes and No. In memory this is 3 bytes for the codes, 31 for the 30-character
// question and 1 end marker, so listSize gives 35.
constexpr auto msgConfirmQuit = makeList("01", "Are you sure you want to quit?");
// Reads as Pause (5), a new row, Continue (6), Cancel (4) and a progress bar. ^P and ^F touch, so
// any separator between them has to come from the expanded text.
constexpr auto msgPrinting = makeList("5 64@", "Printing ^P^F", "on ^O on ^R.");
// The empty item 0 means no buttons and no bar. It must stay, or the first line of text would be
// taken for button codes.
constexpr auto msgFormattingHelp = makeList("", "Formatting Help Text", "Please Wait.");
constexpr auto msgNoHelpMemory = makeList("6", "Not enough memory to format help");
constexpr auto msgPreparingPrint = makeList("4@", "Preparing ^F for printing.");
constexpr auto msgSaving = makeList("@", "Saving file ^F", "to ^P.");
constexpr auto msgLoading = makeList("@", "Loading file ^F", "from ^P.");
constexpr auto msgReturning = makeList("", "Returning to menu.", "Please wait.");
// Offers Replace (2) and Cancel (4) where the other questions with two choices use Yes and No or
// Continue and Cancel.
constexpr auto msgConfirmReplace = makeList("24", "Do you wish to replace file ^F", "on ^P?");
constexpr auto msgClipAnother = makeList("01", "Want to clip another?");
constexpr auto msgSaveClipData =
    makeList("01", "Would you like to save the clip", "data to a clip file?");
constexpr auto msgAddClipData =
    makeList("01", "Would you like to add your new clip", "data to the existing clip file?");
constexpr auto msgColourWarning =
    makeList("64", "You can view ^D colors.", "^F has ^I colors.", "Continue with load?");
constexpr auto msgNoPrinter = makeList("4", "You have not selected a printer.",
                                       "Please select a printer before printing.");
constexpr auto msgPrinterReady = makeList("64", "Get printer ready.");
constexpr auto msgNoPrintMemory = makeList(
    "4", "You do not have enough memory to print this image.", "Press any key to continue.");
constexpr auto msgAbortPrinting = makeList("4@", "To abort printing, press");
// Only Continue (6) is offered here, while the printer and disk errors below use "64" and so add
// Cancel.
constexpr auto msgMemoryError = makeList("6", "A memory Error has occurred:", " ^E");
constexpr auto msgPrinterError = makeList("64", "A printer error has occurred:", " ^E ");
constexpr auto msgDiskError = makeList("64", "A disk error has occurred:", "  ^E ");
constexpr auto msgErrorText = makeList("6", " ^E");

}  // namespace

// A const at namespace scope is private to its source file unless an extern declaration comes
// first, so each of these relies on the one in text_table.h. The arrays have static storage, so
// the pointers stay valid for the whole run and nobody frees them.
const StringList TitleLines = titleLines.data();
const StringList NoticeLines = noticeLines.data();
const StringList MainButtonLabels = mainButtonLabels.data();
const StringList MainButtonHints = mainButtonHints.data();
const StringList FileMenuLabels = fileMenuLabels.data();
const StringList ClipMenuLabels = clipMenuLabels.data();
const StringList FileMenuHints = fileMenuHints.data();
const StringList LoadDialogHints = loadDialogHints.data();
const StringList SaveDialogHints = saveDialogHints.data();
const StringList OrientationHint = orientationHint.data();
const StringList PrinterDialogHint = printerDialogHint.data();
const StringList ClipMenuHints = clipMenuHints.data();
const StringList AutoClipHint = autoClipHint.data();
const StringList ManualClipHints = manualClipHints.data();
const StringList VideoDialogHint = videoDialogHint.data();
const StringList HelpStatusText = helpStatusText.data();
const StringList AboutStatusText = aboutStatusText.data();
const StringList PrintProgressHints = printProgressHints.data();
const StringList PrinterNames = printerNames.data();
const StringList VideoModeNames = videoModeNames.data();
const StringList ButtonLabels = buttonLabels.data();
const StringList PcxLoadErrorTexts = pcxLoadErrorTexts.data();
const StringList PromptClickOrKey = promptClickOrKey.data();
const StringList PromptKey = promptKey.data();

// MessageBlock is only another name for StringList, so the compiler does not notice when one is
// passed for the other. The third field of the TextTable rows is what tells them apart at run
// time.
const MessageBlock MsgConfirmQuit = msgConfirmQuit.data();
const MessageBlock MsgPrinting = msgPrinting.data();
const MessageBlock MsgFormattingHelp = msgFormattingHelp.data();
const MessageBlock MsgNoHelpMemory = msgNoHelpMemory.data();
const MessageBlock MsgPreparingPrint = msgPreparingPrint.data();
const MessageBlock MsgSaving = msgSaving.data();
const MessageBlock MsgLoading = msgLoading.data();
const MessageBlock MsgReturning = msgReturning.data();
const MessageBlock MsgConfirmReplace = msgConfirmReplace.data();
const MessageBlock MsgClipAnother = msgClipAnother.data();
const MessageBlock MsgSaveClipData = msgSaveClipData.data();
const MessageBlock MsgAddClipData = msgAddClipData.data();
const MessageBlock MsgColourWarning = msgColourWarning.data();
const MessageBlock MsgNoPrinter = msgNoPrinter.data();
const MessageBlock MsgPrinterReady = msgPrinterReady.data();
const MessageBlock MsgNoPrintMemory = msgNoPrintMemory.data();
const MessageBlock MsgAbortPrinting = msgAbortPrinting.data();
const MessageBlock MsgMemoryError = msgMemoryError.data();
const MessageBlock MsgPrinterError = msgPrinterError.data();
const MessageBlock MsgDiskError = msgDiskError.data();
const MessageBlock MsgErrorText = msgErrorText.data();

// Built from the arrays, not the pointers above, so the table does not depend on
// the order in which other files' globals are initialised.
const NamedList TextTable[] = {
    {"TitleLines", titleLines.data(), false},
    {"NoticeLines", noticeLines.data(), false},
    {"MainButtonLabels", mainButtonLabels.data(), false},
    {"MainButtonHints", mainButtonHints.data(), false},
    {"FileMenuLabels", fileMenuLabels.data(), false},
    {"ClipMenuLabels", clipMenuLabels.data(), false},
    {"FileMenuHints", fileMenuHints.data(), false},
    {"LoadDialogHints", loadDialogHints.data(), false},
    {"SaveDialogHints", saveDialogHints.data(), false},
    {"OrientationHint", orientationHint.data(), false},
    {"PrinterDialogHint", printerDialogHint.data(), false},
    {"ClipMenuHints", clipMenuHints.data(), false},
    {"AutoClipHint", autoClipHint.data(), false},
    {"ManualClipHints", manualClipHints.data(), false},
    {"VideoDialogHint", videoDialogHint.data(), false},
    {"HelpStatusText", helpStatusText.data(), false},
    {"AboutStatusText", aboutStatusText.data(), false},
    {"PrintProgressHints", printProgressHints.data(), false},
    {"PrinterNames", printerNames.data(), false},
    {"VideoModeNames", videoModeNames.data(), false},
    {"ButtonLabels", buttonLabels.data(), false},
    {"MsgConfirmQuit", msgConfirmQuit.data(), true},
    {"MsgPrinting", msgPrinting.data(), true},
    {"MsgFormattingHelp", msgFormattingHelp.data(), true},
    {"MsgNoHelpMemory", msgNoHelpMemory.data(), true},
    {"MsgPreparingPrint", msgPreparingPrint.data(), true},
    {"MsgSaving", msgSaving.data(), true},
    {"MsgLoading", msgLoading.data(), true},
    {"MsgReturning", msgReturning.data(), true},
    {"MsgConfirmReplace", msgConfirmReplace.data(), true},
    {"MsgClipAnother", msgClipAnother.data(), true},
    {"MsgSaveClipData", msgSaveClipData.data(), true},
    {"MsgAddClipData", msgAddClipData.data(), true},
    {"MsgColourWarning", msgColourWarning.data(), true},
    {"MsgNoPrinter", msgNoPrinter.data(), true},
    {"MsgPrinterReady", msgPrinterReady.data(), true},
    {"MsgNoPrintMemory", msgNoPrintMemory.data(), true},
    {"MsgAbortPrinting", msgAbortPrinting.data(), true},
    {"MsgMemoryError", msgMemoryError.data(), true},
    {"MsgPrinterError", msgPrinterError.data(), true},
    {"MsgDiskError", msgDiskError.data(), true},
    {"MsgErrorText", msgErrorText.data(), true},
    {"PcxLoadErrorTexts", pcxLoadErrorTexts.data(), false},
    {"PromptClickOrKey", promptClickOrKey.data(), false},
    {"PromptKey", promptKey.data(), false},
};
// The header declares TextTable without a size, so other files cannot apply sizeof to it and need
// this count. It follows the rows by itself, now 45: 24 plain lists and 21 message blocks.
const int TextTableCount = static_cast<int>(sizeof(TextTable) / sizeof(TextTable[0]));
