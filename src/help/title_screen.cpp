// The two title steps: the logo with its texts in double-size bold letters,
// then the notice block; the converted logo is released when they are over.
#include "help/title_screen.h"

#include <string_view>

#include "help/title_logo.h"
#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/text_table.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/panels.h"
#include "ui/screen.h"
#include "ui/text_draw.h"

namespace {

// Places the texts around the logo from one right-hand x. When titleLogoImage is null both logo
// sizes are 0, so the same sums close the gap and the texts are still drawn.
void drawLogoStep() {
  const Rect& wa = WorkArea;
  // Twice the normal width and height of the current font.
  SetUserCharSize(2, 1, fontScaleY * 4, 16);
  // Measured after the size change, since the spacing below must follow the doubled letters.
  const int th = TextHeight("A");
  const bool logo = titleLogoImage != nullptr;
  const int lw = logo ? TitleLogoWidth : 0;
  const int lh = logo ? TitleLogoHeight : 0;
  const int logoX = wa.x1 + (wa.x2 - wa.x1 - lw) * 3 / 4 - 1;
  const int logoY = wa.y1 + (wa.y2 - wa.y1 - lh) * 3 / 8;
  int right = logoX + lw;

  SetColor(roleColour(20));
  drawBoldText(right, logoY - th - 4, 1, 1, listView(TitleLines, 0));
  int y = logoY + th / 2;
  if (logo) PutImage(logoX, y, titleLogoImage, CopyPut);
  y += lh;
  const std::string_view slogan = listView(TitleLines, 1);
  drawBoldText(right, y, 1, 1, slogan);
  const int w = labelWidth(slogan) + 1;
  y += th + th / 2;
  right -= 2;
  const std::string_view under = listView(TitleLines, 2);
  // An empty third line gives way to a rule two pixels high, its width taken from the slogan while
  // the doubled size is still set.
  if (under.empty()) {
    fillByLines(right - w, y, right, y + 1, 21);
  } else {
    drawBoldText(right, y, 1, 1, under);
  }

  // Back to single size before the bottom line, which would otherwise come out doubled.
  SetUserCharSize(1, 1, fontScaleY, 8);
  SetColor(roleColour(20));
  drawBoldText(right, wa.y2 - 2 * lineHeight, 0, 0, listView(TitleLines, 3));
}

void drawNoticeStep() {
  const Rect& wa = WorkArea;
  drawWorkArea();
  setTextColours(20, 21);
  const int count = listCount(NoticeLines);
  // The block is count * (lineHeight + 1) - 1 high, as no gap follows the last line: 3 lines of
  // height 14 in a span of 200 start (200 - 45 + 1) / 2 = 78 below the top.
  int y = wa.y1 + (wa.y2 - wa.y1 - count * (lineHeight + 1) + 1) / 2;
  for (int i = 0; i < count; ++i, y += lineHeight + 1)
    centreMarkedText(wa.x1, wa.x2, y, listView(NoticeLines, i));
}

}  // namespace

void showTitle() {
  const StringList prompt = inputState.mousePresent ? PromptClickOrKey : PromptKey;
  drawLogoStep();
  showMessageLine(listView(prompt, 0));
  waitEvent(true, true);
  drawNoticeStep();
  waitEvent(true, true);
  freeTitleLogo();
}
