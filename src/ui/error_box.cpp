// Error boxes shown over whatever is on the screen, which is put back after the answer.
#include <cstring>

#include "image/huge.h"
#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/error_text.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/message_box_layout.h"

namespace {

int maxOf(int a, int b) { return a > b ? a : b; }
int minOf(int a, int b) { return a < b ? a : b; }

}  // namespace

uint16_t showErrorBox(int x, int y, MessageBlock block) {
  if (ErrorText[0] == '\0') return 0;
  hidePointer();
  Button savedButtons[DialogButtonCount];
  std::memcpy(savedButtons, DialogButtons, sizeof savedButtons);
  int8_t savedBoxButtons[BoxButtonMax + 1];
  std::memcpy(savedBoxButtons, BoxButtons, sizeof savedBoxButtons);
  const Rect savedBar = ProgressBar;

  // The estimate of the box, joined with the box as it will really be drawn (a
  // long expanded line can make it wider), cut to the screen.
  char errorLine[ErrorTextMax + 3];
  std::strcpy(errorLine, ErrorText);
  std::strcat(errorLine, "  ");
  const int width =
      maxOf(maxOf(2 * buttonWidth, TextWidth(errorLine)), maxLabelWidth(listItemAt(block, 1))) + boxMargin() + 8;
  const int height = listCount(block) * lineHeight * 2;
  const int ex = (x == -1 ? centredBoxX(width) : x) - 4;
  const int ey = y == -1 ? centredBoxY(height) : y;
  static BoxLayout box;
  layoutBox(x, y, block, box);
  const int x1 = maxOf(0, minOf(ex, box.x));
  const int y1 = maxOf(0, minOf(ey, box.y));
  const int x2 = minOf(maxX, maxOf(ex + width, box.x + box.width + 2));
  const int y2 = minOf(maxY, maxOf(ey + height, box.y + box.height + 2));

  HugePtr saved = nullptr;
  uint32_t size = 0;
  if (x1 <= x2 && y1 <= y2) {
    size = ImageSize(x1, y1, x2, y2);
    hugeAlloc(saved, size);
    if (saved != nullptr) GetImage(x1, y1, x2, y2, saved);
  }

  const uint16_t answer = messageBox(x, y, block, true);

  if (saved != nullptr) {
    hidePointer();
    PutImage(x1, y1, saved, CopyPut);
    hugeFree(saved, size);
  }
  std::memcpy(DialogButtons, savedButtons, sizeof savedButtons);
  std::memcpy(BoxButtons, savedBoxButtons, sizeof savedBoxButtons);
  ProgressBar = savedBar;
  return answer;
}
