// Message boxes: layout, drawing with text lines, progress bar and button rows, and waiting for an answer.
#include "ui/message_box.h"

#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/message_box_layout.h"
#include "ui/panels.h"
#include "ui/text_draw.h"

// Turns a message block into a box on screen and, if asked, into an answer. layoutBox computes
// text, size and place without drawing; drawBox paints that and records the buttons in BoxButtons
// and the bar in ProgressBar. The wait loop tests clicks against those records, and progressBar
// later fills the bar of a box left standing, so both must describe the box being shown.
int8_t BoxButtons[BoxButtonMax + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
Rect ProgressBar;

namespace {
// Width of the bar already filled, so each step paints only its new columns;
// -1 until the current box's bar is first filled.
int barFilled = -1;
}  // namespace

int boxMargin() { return (maxX + 1) / 16; }
int centredBoxX(int width) { return (WorkArea.x1 + WorkArea.x2 - width) / 2; }
int centredBoxY(int height) { return (WorkArea.y1 + WorkArea.y2 - height) / 2; }

// Item 0 of the block holds the button codes, the following items the text lines. Needs
// buttonWidth, which buildButtons sets. Codes "01 2@" give a bar, three buttons, two rows and
// perRow 2.
void layoutBox(int x, int y, MessageBlock block, BoxLayout& box) {
  box = BoxLayout{};
  const ListText codes = listItem(block, 0);
  int n = 0, inRow = 0;
  // Nine codes leave room for the closing NUL; spaces count towards them, "@" does not.
  for (int i = 0; i < codes.length && n < 9; ++i) {
    const char c = codes.text[i];
    if (c == '@') {
      box.hasBar = true;
      continue;
    }
    box.codes[n++] = c;
    if (c == ' ') {
      inRow = 0;
    } else if (c >= '0' && c <= '?') {
      ++box.buttonCount;
      if (++inRow > box.perRow) box.perRow = inRow;
    }
  }
  box.codes[n] = '\0';
  if (n > 0) {
    box.rows = 1;
    for (int i = 0; i < n; ++i)
      if (box.codes[i] == ' ') ++box.rows;
  }

  int widest = 0;
  const uint8_t* item = listItemAt(block, 1);
  // An item is a length byte and its text, so the step is the length plus one.
  for (; *item != ListEnd && box.lineCount < BoxLineMax; item += *item + 1) {
    const ListText stored = listItem(item, 0);
    char* out = box.lines[box.lineCount++];
    expandPlaceholders(stored.text, out);
    const int w = labelWidth(std::string_view(out));
    if (w > widest) widest = w;
  }

  const int lh = lineHeight, h = buttonHeight;
  // With lineHeight 16, buttonHeight 20, two lines, a bar and one button row: 34 + 40 + 8 + 28 +
  // 10 = 120.
  box.height = (lh + 1) * box.lineCount + 2 * h * (box.hasBar ? 1 : 0) + lh / 2 + (lh / 2 + h) * box.rows + h / 2;
  const int buttonsWidth = buttonWidth * box.perRow;
  box.width = (buttonsWidth > widest ? buttonsWidth : widest) + boxMargin();
  box.x = x == -1 ? centredBoxX(box.width) : x;
  box.y = y == -1 ? centredBoxY(box.height) : y;
}

namespace {

// Hotkey characters of the box's buttons, in code order.
struct Hotkeys {
  char chars[10] = {};
  int count = 0;
  // Character 0 is refused, so an arrow key cannot match a button that has no hotkey character.
  bool has(uint8_t c) const {
    for (int i = 0; i < count; ++i)
      if (static_cast<uint8_t>(chars[i]) == c && c != 0) return true;
    return false;
  }
};

Hotkeys drawBox(const BoxLayout& box) {
  const int x = box.x, y = box.y, h = buttonHeight, lh = lineHeight;
  drawRaisedPanel(x, y, x + box.width, y + box.height, 10);
  for (int i = 0; i < box.lineCount; ++i) {
    const char* line = box.lines[i];
    drawColouredText(x + (box.width - TextWidth(line)) / 2, y + h / 2 - lineGap + i * (lh + 1), 25, 26,
                     line);
  }
  int yy = y + h / 2 - lineGap + box.lineCount * (lh + 1) + h / 2;
  const int margin = boxMargin();
  if (box.hasBar) {
    ProgressBar = Rect{static_cast<int16_t>(x + margin / 2), static_cast<int16_t>(yy),
                       static_cast<int16_t>(x + box.width - margin / 2), static_cast<int16_t>(yy + h)};
    drawRaisedPanel(ProgressBar.x1, ProgressBar.y1, ProgressBar.x2, ProgressBar.y2, 10);
    barFilled = -1;
    yy += 2 * h - h / 2;
  }

  // Cleared even for a box without buttons, so entries of the previous box do not linger.
  for (int8_t& b : BoxButtons) b = -1;
  Hotkeys keys;
  // One gap more than buttons: width 300 with two buttons of 80 gives 140 / 3 = 46. Shorter rows
  // keep this gap and start at the left.
  const int gap = (box.width - buttonWidth * box.perRow) / (box.perRow + 1);
  int xx = x + gap, k = 1;
  for (const char* c = box.codes; *c != '\0'; ++c) {
    if (*c == ' ') {
      yy += lh / 2 + h;
      xx = x + gap;
      continue;
    }
    const int index = *c - '0';
    // A skipped code takes no space, and the limit on k also keeps keys.chars within bounds.
    if (index < 0 || index >= DialogButtonCount || k > BoxButtonMax) continue;
    BoxButtons[k++] = static_cast<int8_t>(index);
    // Moves the shared record itself, whose corners messageBox compares with the mouse.
    moveButton(index, xx, yy);
    drawButton(index);
    keys.chars[keys.count++] = static_cast<char>(keyChar(DialogButtons[index].key));
    xx += gap + buttonWidth;
  }
  return keys;
}

uint16_t upperChar(uint16_t key) {
  // Keeps the scan code: 0x2E63 (c) becomes 0x2E43.
  const uint8_t c = keyChar(key);
  if (c >= 'a' && c <= 'z') return static_cast<uint16_t>((key & 0xFF00) | (c - 'a' + 'A'));
  return key;
}

}  // namespace

uint16_t messageBox(int x, int y, MessageBlock block, bool wait) {
  hidePointer();
  static BoxLayout box;   // about 4 KB of lines: kept off the stack
  layoutBox(x, y, block, box);
  const Hotkeys keys = drawBox(box);
  // A box without buttons cannot be answered: it is a notice, even when asked to wait.
  if (!wait || keys.count == 0) return 0;

  for (;;) {
    waitEvent(true, false);
    uint16_t answer = inputState.key;
    if (inputState.buttons & ButtonLeft) {
      for (int k = 1; k <= BoxButtonMax; ++k) {
        if (BoxButtons[k] < 0) continue;
        const Button& b = DialogButtons[BoxButtons[k]];
        // A click beside the buttons leaves the answer 0, which no hotkey matches, so the wait
        // goes on.
        if (mouseIn(b.x1, b.y1, b.x2, b.y2)) answer = b.key;
      }
    }
    answer = upperChar(answer);
    // Esc takes the second button's character but keeps its own scan code: with C there, 0x011B
    // becomes 0x0143. Callers should compare the low byte.
    if (answer == keyEsc && keys.count >= 2)
      answer = static_cast<uint16_t>((answer & 0xFF00) | static_cast<uint8_t>(keys.chars[1]));
    if (keys.has(keyChar(answer))) {
      // Otherwise a button still held down would end the next wait at once.
      waitRelease();
      return answer;
    }
  }
}

void progressBar(int i, int n) {
  if (i < 0 || n < 0) return;
  const Rect& r = ProgressBar;
  const int32_t room = r.x2 - r.x1 - 4;
  if (room <= 0) return;
  // Widened to 32 bits before multiplying. Room 196 with i 4 and n 9 gives 98; i equal to n fills
  // the bar.
  int32_t w = room * (static_cast<int32_t>(i) + 1) / (static_cast<int32_t>(n) + 1);
  if (w > room) w = room;
  if (w <= barFilled) return;
  // Starts one column past the last fill: going from 98 to 117 paints x1 + 101 to x1 + 119.
  const int from = barFilled < 0 ? r.x1 + 2 : r.x1 + 2 + barFilled + 1;
  fillByLines(from, r.y1 + 1, r.x1 + 2 + w, r.y2 - 1, 26);
  barFilled = w;
}

void forgetProgressFill() { barFilled = -1; }
