// The sub-menu driver: the framed item list beside a main button, greying,
// the remembered item, keys and clicks, and the menu's action table.
#include <cstring>

#include "image/view.h"
#include "pcx/clip_file.h"
#include "platform/graphics/graphics.h"
#include "platform/memory/heap.h"
#include "screen/layout.h"
#include "screen/text_table.h"
#include "screen/video_modes.h"
#include "shell/main_menu.h"
#include "shell/menu_keys.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/text_draw.h"

namespace {

constexpr int MaxItems = 10;

using MenuAction = int (*)(int item);

struct SubMenuKind {
  StringList hints;
  MenuAction action;
};

struct OpenMenu {
  const Button* frame = nullptr;
  StringList hints = nullptr;
  MenuAction action = nullptr;
  int count = 0;
  uint16_t hotkeys[MaxItems + 1] = {};   // 1-based; 0: greyed or a separator
  bool separator[MaxItems + 1] = {};
  bool greyed[MaxItems + 1] = {};
  // The part of the menu panel under the frame.
  uint8_t* saved = nullptr;
  uint32_t savedBytes = 0;
  int saveX = 0, saveY = 0;
};

int rowY(const OpenMenu& m, int item) { return m.frame->textY + (item - 1) * itemHeight; }

void saveUnder(OpenMenu& m) {
  int d = (frameInset + 1) / 4;
  m.saveX = m.frame->x1 - d;
  m.saveY = m.frame->y1 - 1;
  int x2 = panelWidth + 5, y2 = m.frame->y2 + 1;
  if (x2 < m.saveX) return;
  m.savedBytes = ImageSize(m.saveX, m.saveY, x2, y2);
  m.saved = static_cast<uint8_t*>(heapAlloc(m.savedBytes));
  if (m.saved != nullptr) GetImage(m.saveX, m.saveY, x2, y2, m.saved);
}

void dropSaved(OpenMenu& m) {
  heapFree(m.saved, m.savedBytes);
  m.saved = nullptr;
  m.savedBytes = 0;
}

// The panel part comes back from the saved image (or, without memory for it,
// the whole main screen is drawn again); the work area is repainted.
void restoreUnder(OpenMenu& m) {
  if (m.saved != nullptr) {
    PutImage(m.saveX, m.saveY, m.saved, CopyPut);
  } else {
    drawMainScreen();
    drawMainControls();
  }
  redrawMain(true);
}

void drawFrame(const OpenMenu& m) {
  const Button& b = *m.frame;
  int d = (frameInset + 1) / 4;
  SetLineStyle(SolidLn, 0xFFFF, NormWidth);
  SetColor(roleColour(10));
  int half = ((b.x2 - b.x1) < (b.y2 - b.y1) ? (b.x2 - b.x1) : (b.y2 - b.y1)) / 2;
  for (int k = half; k >= 0; --k) Rectangle(b.x1 + k, b.y1 + k, b.x2 - k, b.y2 - k);
  SetColor(roleColour(0));
  for (int j = 1; j <= d; ++j) Rectangle(b.x1 - j, b.y1 - 1, b.x2 + j, b.y2 + 1);
}

void drawItem(const OpenMenu& m, int item, bool lit) {
  const Button& b = *m.frame;
  int y = rowY(m, item);
  int top = y - 1, bottom = y + lineHeight + 1;
  if (m.separator[item]) {
    int mid = y + itemHeight / 2 - 2;
    fillByLines(b.x1 + 2, top, b.x2 - 2, bottom, 10);
    SetColor(roleColour(9));
    SetLineStyle(DashedLn, 0xFFFF, NormWidth);
    Line(b.x1 + 3, mid, b.x2 - 3, mid);
    SetLineStyle(SolidLn, 0xFFFF, NormWidth);
    return;
  }
  fillByLines(b.x1 + 2, top, b.x2 - 2, bottom, lit ? 22 : 10);
  if (lit) setTextColours(23, 24);
  else setTextColours(20, 21);
  drawHotkeyText(b.textX, y, listView(b.label, item - 1));
  if (m.greyed[item]) fillChecker(b.x1 + 2, top, b.x2 - 2, bottom, 10);
}

void greyItem(OpenMenu& m, int item) {
  if (item < 1 || item > m.count) return;
  m.hotkeys[item] = 0;
  m.greyed[item] = true;
}

// Which items can be used now; moves the remembered item to a usable one.
void applyGreying(OpenMenu& m, int menu, int16_t& item) {
  for (int k = 1; k <= m.count; ++k) {
    std::string_view label = listView(m.frame->label, k - 1);
    m.separator[k] = label.size() == 1;
    m.hotkeys[k] = m.separator[k] ? 0 : hotkeyKey(label, false);
    m.greyed[k] = false;
  }
  if (menu == 1 && !pictureLoaded()) {
    greyItem(m, 3);
    greyItem(m, 7);
  }
  if (menu == 2) {
    if (!pictureLoaded()) {
      greyItem(m, 1);
      greyItem(m, 3);
      item = 0;
    } else if (clipTable.count == 0) {
      greyItem(m, 1);
      item = 3;
    }
  }
  // A remembered item that is greyed now (after a mode change or a new
  // picture) would leave the menu without a highlight.
  bool nothingUsable = menu == 2 && !pictureLoaded();
  if (!nothingUsable && (item <= 0 || item > m.count || m.hotkeys[item] == 0)) {
    int usable = 0;
    for (int k = 1; k <= m.count && usable == 0; ++k)
      if (m.hotkeys[k] != 0) usable = k;
    item = static_cast<int16_t>(usable);
  }
}

void drawMenu(OpenMenu& m, int menu, int16_t& item) {
  saveUnder(m);
  drawFrame(m);
  applyGreying(m, menu, item);
  for (int k = 1; k <= m.count; ++k) drawItem(m, k, false);
}

int stepItem(const OpenMenu& m, int item, int direction) {
  for (int tries = 0; tries < m.count; ++tries) {
    item += direction;
    if (item < 1) item = m.count;
    if (item > m.count) item = 1;
    if (m.hotkeys[item] != 0) return item;
  }
  return item;
}

// A click or key while the menu has nothing usable only closes it: the key is
// not passed on, so Alt+F in the greyed Clip menu does not open File.
void leaveOnEvent() {
  if (inputState.buttons & ButtonLeft) waitRelease();
}

}  // namespace

uint16_t runSubMenu(int menu, int16_t& item) {
  static const SubMenuKind Kinds[SubMenuCount + 1] = {
      {nullptr, nullptr}, {FileMenuHints, fileMenuAction}, {ClipMenuHints, clipMenuAction}};
  if (menu < 1 || menu > SubMenuCount) return 0;
  OpenMenu m;
  m.frame = &SubMenus[menu];
  m.hints = Kinds[menu].hints;
  m.action = Kinds[menu].action;
  m.count = listCount(m.frame->label);
  if (m.count > MaxItems) m.count = MaxItems;
  drawMenu(m, menu, item);

  uint16_t result = 0;
  for (;;) {
    if (item == 0) {
      // Nothing to highlight: the hint of the menu's own button stays meaningful.
      showMessageLine(listView(MainButtonHints, menu - 1));
      waitEvent(true, false);
      leaveOnEvent();
      result = 0;
      break;
    }
    drawItem(m, item, true);
    showMessageLine(listView(m.hints, item - 1));
    waitEvent(true, false);
    uint16_t key = inputState.key;
    if (inputState.buttons & ButtonLeft) {
      const Button& b = *m.frame;
      key = 0;
      if (mouseIn(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1)) {
        int row = (inputState.mouseY - (b.textY - itemHeight)) / itemHeight;
        if (row >= 1 && row <= m.count && m.hotkeys[row] != 0) {
          drawItem(m, item, false);
          item = static_cast<int16_t>(row);
          key = keyEnter;
        }
        waitRelease();
      } else {
        result = mainButtonKey();
        waitRelease();
        break;
      }
    } else {
      uint16_t wanted = upperCharKey(key);
      for (int k = 1; k <= m.count; ++k)
        if (m.hotkeys[k] != 0 && m.hotkeys[k] == wanted) {
          drawItem(m, item, false);
          item = static_cast<int16_t>(k);
          key = keyEnter;
        }
      // Esc only closes the sub-menu; it is not the Exit button here.
      if (key != keyEsc && key != keyEnter && isMainButtonKey(key)) {
        result = key;
        break;
      }
    }
    if (key == keyUp || key == keyDown) {
      drawItem(m, item, false);
      item = static_cast<int16_t>(stepItem(m, item, key == keyUp ? -1 : 1));
    } else if (key == keyEsc) {
      result = 0;
      break;
    } else if (key == keyEnter) {
      drawItem(m, item, false);
      restoreUnder(m);
      dropSaved(m);
      int answer = m.action(item);
      // The action's dialogs may have covered the work area.
      if (answer == MenuClose) {
        redrawMain(true);
        return 0;
      }
      if (answer > 0 && isMainButtonKey(static_cast<uint16_t>(answer))) {
        redrawMain(true);
        return static_cast<uint16_t>(answer);
      }
      // Boxes the action left behind must not stay under the menu.
      redrawMain(true);
      drawMenu(m, menu, item);
    }
  }
  restoreUnder(m);
  dropSaved(m);
  return result;
}
