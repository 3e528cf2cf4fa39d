// Fuzz target: arbitrary texts as message blocks, error texts, names and paths, expanded, shortened,
// laid out and drawn in any mode; nothing may read or write outside its buffers or the screen.
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/listing.h"
#include "image/picture.h"
#include "platform/graphics/graphics.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/video/adapter.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/error_text.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/printer_choice.h"
#include "ui/text_draw.h"

namespace {

int enteredMode = -1;

void enter(int modeIndex) {
  static bool once = [] {
    heapInit(4u << 20);
    videoReset(AdapterConfig{});
    initVideoDrivers();
    registerGraphics();
    buildStartPalettes();
    mouseInstall(false);
    initInput();
    return true;
  }();
  (void)once;
  if (modeIndex == enteredMode) return;
  if (graphicsActive()) CloseGraph();
  enterVideoMode(modeIndex);
  computeLayout();
  enteredMode = modeIndex;
}

// Takes the next field of at most max bytes, ended by a 0 byte or the end of the data.
void field(const uint8_t*& p, const uint8_t* end, char* out, size_t max) {
  size_t n = 0;
  while (p < end && *p != 0 && n < max) out[n++] = static_cast<char>(*p++);
  out[n] = '\0';
  while (p < end && *p != 0) ++p;
  if (p < end) ++p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  enter(data[0] % VideoModeCount);
  printerIndex = static_cast<int8_t>(data[1]);
  printerPort = static_cast<int8_t>(data[2]) % 8;
  const int maxWidth = data[3] * 3 - 100;
  const uint8_t* p = data + 4;
  const uint8_t* end = data + size;

  char text[256];
  field(p, end, text, ErrorTextMax);
  setErrorText(text);
  field(p, end, currentFileName, FileNameMax);
  field(p, end, currentPath, CurrentPathMax);

  char line[256], out[256];
  field(p, end, line, 254);
  expandPlaceholders(line, out);
  shortenPath(out, maxWidth);

  // The rest as a message block: codes, then lines, each ended by a 0 byte.
  std::vector<uint8_t> block;
  char item[256];
  int items = 0;
  while (p < end && items < 20) {
    field(p, end, item, items == 0 ? 9 : 254);
    const size_t n = std::strlen(item);
    block.push_back(static_cast<uint8_t>(n));
    block.insert(block.end(), item, item + n);
    ++items;
  }
  block.push_back(ListEnd);
  if (items == 0) return 0;
  messageBox(-1, -1, block.data(), false);
  progressBar(data[1], data[2]);
  messageBox(static_cast<int8_t>(data[1]) * 4, static_cast<int8_t>(data[2]) * 3, block.data(), false);
  setTextColours(25, 26);
  drawColouredText(5, 5, 25, 26, line);
  drawListText(5, 5, line);
  drawHotkeyText(5, 5, line);
  drawMarkedText(5, 5, line);
  drawBoldText(maxX, 5, data[1] % 3, data[2] % 3, line);
  return 0;
}
