// Records of the six main buttons, the two sub-menus and the sixteen dialog buttons for the current mode.
#include "ui/buttons.h"

#include "screen/video_modes.h"
#include "ui/input.h"

// Derives the button records from the metrics of the current mode, so they hold until those
// metrics change and buildButtons has to run again. Main buttons come first because the sub-menus
// are placed against their edges; dialog labels are measured before any dialog button is filled,
// since the buttons share the resulting widths. Main buttons and sub-menus count from 1, dialog
// buttons from 0.
Button MainButtons[MainButtonCount + 1];
Button SubMenus[SubMenuCount + 1];
Button DialogButtons[16];

namespace {

int16_t s16(int v) { return static_cast<int16_t>(v); }

// F1 Help, F9 About and Esc Exit have fixed keys: their marks are not letters.
constexpr uint16_t FixedMainKeys[MainButtonCount + 1] = {0, 0, 0, 0, keyF1, keyF9, keyEsc};

}  // namespace

void buildButtons() {
  const int H = maxY, lh = lineHeight;
  const int width = mainLabelWidth + 4;
  for (int i = 1; i <= MainButtonCount; ++i) {
    Button& b = MainButtons[i];
    b.label = listItemAt(MainButtonLabels, i - 1);
    b.x1 = s16((panelWidth - width) / 2);
    b.x2 = s16(b.x1 + width);
    // Rows are two text lines apart around the middle: with maxY 479 and lineHeight 16, the first
    // is at 143 and the sixth at 303.
    b.y1 = s16(H / 2 - 6 * lh + (i - 1) * 2 * lh);
    b.y2 = s16(b.y1 + buttonHeight);
    b.textX = s16(i <= 3 ? b.x2 - labelWidth(b.label) - 2 : b.x1 + 3);
    b.textY = b.y1;
    // The first three answer to Alt+letter, whose code has no character byte: F gives 0x2100.
    b.key = i <= 3 ? hotkeyKey(itemText(b.label), true) : FixedMainKeys[i];
  }

  const StringList menus[SubMenuCount + 1] = {nullptr, FileMenuLabels, ClipMenuLabels};
  for (int i = 1; i <= SubMenuCount; ++i) {
    Button& s = SubMenus[i];
    s.label = menus[i];
    s.x1 = s16(MainButtons[i].x2 + frameInset + 1);
    s.y1 = MainButtons[i].y1;
    s.x2 = s16(s.x1 + maxLabelWidth(menus[i]) + 9);
    s.y2 = s16((listCount(menus[i]) + 1) * itemHeight + s.y1 + 1);
    s.textX = s16(s.x1 + 5);
    s.textY = s16(s.y1 + itemHeight * 5 / 8 - lineGap);
    s.key = 0;
  }

  int widest = 0, widestPort = 0;
  for (int i = 0; i < DialogButtonCount; ++i) {
    const int w = labelWidth(listItemAt(ButtonLabels, i));
    if (w > widest) widest = w;
    // Port labels count towards both widths, the others towards buttonWidth alone.
    if (i >= ButtonLpt1 && w > widestPort) widestPort = w;
  }
  buttonWidth = widest + 5;
  portButtonWidth = widestPort + 18;
  for (int i = 0; i < DialogButtonCount; ++i) {
    Button& b = DialogButtons[i];
    b.label = listItemAt(ButtonLabels, i);
    const int w = labelWidth(b.label);
    // Placed at the origin for now; moveButton gives the button its place when a box is drawn.
    b.x1 = 0;
    b.y1 = 0;
    b.y2 = s16(buttonHeight);
    if (i < ButtonLpt1) {
      b.x2 = s16(buttonWidth);
      b.textX = s16((buttonWidth - w) / 2 + 2);
    } else {
      b.x2 = s16(portButtonWidth);
      b.textX = s16((portButtonWidth - w) / 2 + 1);
    }
    b.textY = 0;
    // The character byte is kept here because message boxes match answers by it.
    b.key = hotkeyKey(itemText(b.label), false);
  }
}
