// The main screen: background with its stepped grooves, work area, title bar and message line.
#include "ui/screen.h"

#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/panels.h"
#include "ui/text_draw.h"

namespace {

void pixel(int x, int y, int role) { PutPixel(x, y, roleColour(role)); }

// Leaves its role as the drawing colour, which is why drawMainScreen saves the colour first and
// sets it back near its end.
void line(int x1, int y1, int x2, int y2, int role) {
  SetColor(roleColour(role));
  Line(x1, y1, x2, y2);
}

// Takes no role: it paints in the fill style that is current, so the caller has to set that first.
void bar(int x1, int y1, int x2, int y2) { Bar(x1, y1, x2, y2); }

}  // namespace

void drawMainScreen() {
  const int P = panelWidth, Q = panelBottom, W = maxX, H = maxY;
  const int oldColour = GetColor();
  LineSettings oldLine;
  GetLineSettings(oldLine);
  FillSettings oldFill;
  GetFillSettings(oldFill);

  // Start from the cleared screen, so a redraw leaves nothing of earlier boxes
  // or menus in the grooves that the background does not paint. The groove
  // colour is role 0: in MCGA256 colour 0 belongs to the loaded picture.
  SetFillStyle(SolidFill, roleColour(0));
  // This covers the whole screen, so everything else, the work area included, has to be drawn
  // after it.
  bar(0, 0, W, H);

  SetLineStyle(SolidLn, 0xFFFF, NormWidth);
  SetFillStyle(SolidFill, roleColour(4));
  line(0, 0, P - 5, 0, 5);
  pixel(P - 4, 0, 4);
  pixel(P - 3, 1, 4);
  pixel(P - 2, 1, 5);
  pixel(P - 1, 1, 4);
  pixel(P, 2, 5);
  pixel(P + 1, 3, 5);

  line(P, 3, P, Q - 3, 4);
  line(P + 2, 4, P + 2, Q - 3, 4);
  line(P, Q - 3, P + 3, Q, 4);
  pixel(P + 3, Q - 1, 5);
  pixel(P + 4, Q, 4);
  pixel(P + 5, Q, 5);
  pixel(P + 6, Q, 4);

  line(P + 7, Q, W, Q, 5);
  line(W, Q, W, H - 1, 5);
  line(W - 1, H - 1, 10, H - 1, 4);
  line(7, H - 1, 9, H - 1, 5);
  pixel(6, H - 1, 4);
  line(4, H - 2, 5, H - 2, 5);
  pixel(3, H - 2, 4);
  line(2, H - 3, 3, H - 3, 5);
  pixel(1, H - 3, 4);
  line(1, H - 4, 2, H - 4, 5);
  line(0, 0, 0, H - 5, 5);
  line(1, 0, 1, H - 5, 5);

  // The corner comes after the two left edge lines because its pixels lie on top of theirs.
  pixel(0, 0, 1);
  line(0, 1, 1, 0, 2);
  line(0, 2, 2, 0, 3);

  // The pattern sets every other pixel of the bottom row; the pixels between keep role 0 from the
  // clearing.
  SetLineStyle(UserBitLn, 0xAAAA, NormWidth);
  line(10, H, W - 1, H, 4);

  // These use the role 4 fill set above. The last bar goes three rows lower than the second but
  // starts at x = 6 instead of 2, which keeps it off the stepped lower left corner.
  bar(2, 2, P - 1, Q);
  bar(2, Q + 1, W - 1, H - 5);
  bar(6, Q + 1, W - 1, H - 2);

  SetLineStyle(oldLine.lineStyle, oldLine.upattern, oldLine.thickness);
  SetFillStyle(oldFill.pattern, oldFill.color);
  // The three starting points lie just outside the bars: one row above the first, one column to
  // its right, and left of the third below the second. The border pixels must already be drawn by
  // now.
  fillRegion(2, 1, roleColour(4));
  fillRegion(P, Q - 1, roleColour(4));
  fillRegion(5, H - 4, roleColour(4));
  SetColor(oldColour);

  drawWorkArea();
}

void drawWorkArea() { drawRaisedPanel(WorkArea.x1, WorkArea.y1, WorkArea.x2, WorkArea.y2, 10); }

void drawTitleBar(std::string_view fileName) {
  fillByLines(TitleBar.x1, TitleBar.y1, TitleBar.x2, TitleBar.y2, 4);
  SetColor(roleColour(29));
  Line(TitleBar.x1, TitleBar.y2 + 1, TitleBar.x2, TitleBar.y2 + 1);
  OutTextXY(titleTextPos.x + 5, titleTextPos.y, "PCX 'Vantoly");
  if (!fileName.empty()) {
    char name[32];
    size_t n = 0;
    for (char c : fileName) {
      // Five bytes stay free for ".PCX" and the terminator, so at most 27 characters of the name
      // are copied: 27 + 4 + 1 = 32.
      if (n >= sizeof(name) - 5) break;
      name[n++] = c;
    }
    for (const char* ext = ".PCX"; *ext != '\0'; ++ext) name[n++] = *ext;
    name[n] = '\0';
    OutTextXY((TitleBar.x1 + TitleBar.x2) / 2 - arrowWidth, titleTextPos.y, name);
  }
}

// The fresh panel wipes the previous message. Roles 15 and 16 stay set in textColours afterwards,
// and the drawing colour is not put back.
void showMessageLine(std::string_view text) {
  drawSunkenPanel(MessageLineArea.x1, MessageLineArea.y1, MessageLineArea.x2, MessageLineArea.y2, 10);
  setTextColours(15, 16);
  centreMarkedText(MessageLineArea.x1, MessageLineArea.x2, MessageLineArea.y1, text);
}
