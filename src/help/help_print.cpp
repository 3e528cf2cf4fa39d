// Help printing: page headers, centred headings, the left margin, double-struck
// marked parts, tabs to the screen's tab columns and a form feed every 51 lines,
// every write checked and offered again after a failure.
#include "help/help_print.h"

#include <cstring>
#include <string_view>

#include "help/help_texts.h"
#include "platform/dos/dos.h"
#include "screen/layout.h"
#include "ui/buttons.h"
#include "ui/error_text.h"
#include "ui/input.h"
#include "ui/message_box.h"

int printerDeviceHandle = -1;

namespace {

constexpr int LinesPerPage = 51;
constexpr int Margin = 8;
constexpr int CentreWidth = 64;
constexpr char FormFeed = 12;
constexpr char Backspace = 8;

struct Job {
  bool cancelled = false;
  bool printerRefused = false;   // cancelled at the printer error box
};

// One write, repeated while the user answers Continue to the error box.
void put(Job& job, const char* bytes, int count) {
  while (!job.cancelled && count > 0) {
    uint16_t done = 0;
    const uint16_t code = dosWrite(printerDeviceHandle, bytes, static_cast<uint16_t>(count), done);
    if (code == DosOk && done == count) return;
    takeErrorText();
    if (ErrorText[0] == '\0') setErrorText(errorTextOf(DosWriteFault));
    const uint16_t answer = showErrorBox(-1, -1, MsgPrinterError);
    if (keyChar(answer) != 'O') {
      job.cancelled = true;
      job.printerRefused = true;
    }
  }
}

void putSpaces(Job& job, int n) {
  static const char Spaces[] = "                                                                ";
  constexpr int Chunk = static_cast<int>(sizeof Spaces) - 1;
  while (n > 0 && !job.cancelled) {
    const int k = n < Chunk ? n : Chunk;
    put(job, Spaces, k);
    n -= k;
  }
}

// The tab columns: the screen's tab stops in 8-pixel character cells.
int nextTabColumn(int column) {
  for (int i = 1; i <= TabStopCount; ++i) {
    const int stop = (tabStops[i] - 1) / 8 + 1;
    if (stop > column) return stop;
  }
  return column + 1;
}

void printLine(Job& job, std::string_view text) {
  if (!text.empty() && static_cast<uint8_t>(text[0]) == HeadingByte) {
    putSpaces(job, (CentreWidth - static_cast<int>(text.size())) / 2);
    text.remove_prefix(1);
  }
  putSpaces(job, Margin);
  int column = 0;
  bool marked = false;
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end <= start) return;
    const char* piece = text.data() + start;
    const int n = static_cast<int>(end - start);
    put(job, piece, n);
    if (marked) {
      char back[256];
      std::memset(back, Backspace, static_cast<size_t>(n));
      put(job, back, n);
      put(job, piece, n);
    }
  };
  for (size_t i = 0; i < text.size() && !job.cancelled; ++i) {
    const char c = text[i];
    if (c == '~' || c == '\t') {
      flush(i);
      start = i + 1;
      if (c == '~') {
        marked = !marked;
      } else {
        const int to = nextTabColumn(column);
        putSpaces(job, to - column);
        column = to;
      }
    } else {
      ++column;
    }
  }
  flush(text.size());
  put(job, "\r\n", 2);
}

void printHeader(Job& job) {
  for (int i = 0; i < 6 && !job.cancelled; ++i) printLine(job, {});
  if (!job.cancelled) printLine(job, "\3PCX Vantolyr");
  if (!job.cancelled) printLine(job, {});
}

// C on its own (either case) or a click on the box's Cancel button.
bool cancelAsked() {
  const uint16_t key = readKeyNoWait();
  const uint8_t c = keyChar(key);
  if (c == 'C' || c == 'c') return true;
  uint16_t buttons = 0;
  int16_t x = inputState.mouseX, y = inputState.mouseY;
  readMouse(buttons, x, y);
  inputState.buttons = buttons;
  inputState.mouseX = x;
  inputState.mouseY = y;
  if (!(buttons & ButtonLeft) || BoxButtons[1] < 0) return false;
  const Button& b = DialogButtons[BoxButtons[1]];
  return mouseIn(b.x1, b.y1, b.x2, b.y2);
}

}  // namespace

void openHelpPrinter() {
  int handle = -1;
  if (dosOpen("LPT1", OpenWrite, handle) != 0) {
    takeResultCode();
    return;
  }
  uint16_t info = 0;
  if (dosGetDeviceInfo(handle, info) == 0 && (info & 0x80) != 0)
    dosSetDeviceInfo(handle, static_cast<uint16_t>((info & 0xFF) | 0x20));
  takeResultCode();
  printerDeviceHandle = handle;
}

void printHelp(StringList source) {
  if (keyChar(messageBox(-1, -1, MsgPrinterReady, true)) == 'C') return;
  const int n = listCount(source);
  messageBox(-1, -1, MsgAbortPrinting, false);
  showPointer();
  Job job;
  printHeader(job);
  // Lines printed on the page now in the printer, so the last page is ejected
  // however the job ends.
  bool pageOpen = true;
  int i = 0;
  for (const uint8_t* item = source; *item != ListEnd && !job.cancelled; item += *item + 1) {
    printLine(job, itemText(item));
    hidePointer();
    progressBar(i, n);
    showPointer();
    ++i;
    if (job.cancelled || cancelAsked()) {
      job.cancelled = true;
      break;
    }
    if (i % LinesPerPage == 0) {
      const char feed[1] = {FormFeed};
      printLine(job, std::string_view(feed, 1));
      pageOpen = false;
      if (i < n && !job.cancelled) {
        printHeader(job);
        pageOpen = true;
      }
    }
  }
  // A printer the user gave up on is not asked for the form feed as well.
  if (pageOpen && !job.printerRefused) {
    Job last;
    const char feed[1] = {FormFeed};
    printLine(last, std::string_view(feed, 1));
  }
  hidePointer();
}
