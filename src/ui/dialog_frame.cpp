// Dialog frames and separator lines.
#include "ui/dialog_frame.h"

#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/panels.h"
#include "ui/text_draw.h"

// Paints the panel, titles and closing line of a dialog; the row moves down one text line plus gap
// per title, and the row reached is both where the line is drawn and the value returned.
void drawSeparator(int y) {
  const int colour = GetColor();
  SetColor(roleColour(9));
  Line(DialogArea.x1 + 3, y, DialogArea.x2 - 3, y);
  SetColor(colour);
}

int drawDialogFrame(const std::string_view* titles, int count) {
  const Rect& a = DialogArea;
  drawRaisedPanel(a.x1, a.y1, a.x2, a.y2, 10);
  setTextColours(9, 21);
  int y = a.y1;
  for (int i = 0; i < count; ++i) {
    centreMarkedText(a.x1, a.x2, y, titles[i]);
    y += lineHeight + lineGap + 1;
  }
  drawSeparator(y);
  return y;
}
