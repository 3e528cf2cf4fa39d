// Every message block drawn over the whole main screen in every mode: each box inside the work area.
// With VANTOLY_SHOT_DIR set, each picture is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/listing.h"
#include "image/picture.h"
#include "platform/display/display.h"
#include "platform/host/png_writer.h"
#include "ui/buttons.h"
#include "ui/error_text.h"
#include "ui/message_box.h"
#include "ui/message_box_layout.h"
#include "ui/printer_choice.h"
#include "ui/screen.h"
#include "ui/scroll_bar.h"
#include "ui/ui_fixture.h"

namespace {

// Puts the screen into a known state for the current mode, and runs again before each box so that
// nothing of the previous one shows. Later steps paint over earlier ones: button 1 is drawn plain,
// then lit.
void drawFullMainScreen() {
  drawMainScreen();
  for (int i = 1; i <= MainButtonCount; ++i) drawMainButton(MainButtons[i]);
  drawMainButtonLit(MainButtons[1]);
  drawTitleBar(currentFileName);
  showMessageLine(listView(MainButtonHints, 0));
  // Forgets the thumb positions of the last mode or pass before the bars are drawn afresh and the
  // thumbs set.
  vScrollBar.thumbY = -1;
  hScrollBar.thumbX = -1;
  drawVScrollBar();
  drawHScrollBar();
  setVThumb(3, 10);
  setHThumb(7, 10);
}

// Does nothing when the variable is unset or empty, so an ordinary run only checks the layout. A
// failed write is reported but does not stop the test.
void shoot(const std::string& name) {
  const char* dir = std::getenv("VANTOLY_SHOT_DIR");
  if (dir == nullptr || dir[0] == '\0') return;
  const ScreenSize size = displaySize();
  std::vector<uint32_t> pixels(static_cast<size_t>(size.width) * size.height);
  renderScreen(pixels.data());
  char error[128];
  const std::string path = std::string(dir) + "/" + name + ".png";
  EXPECT_TRUE(writePng(path.c_str(), pixels.data(), size.width, size.height, error, sizeof error)) << error;
}

// One set of values for the placeholders; name also ends up in failure messages and picture names.
struct Values {
  const char* name;
  const char* fileName;
  const char* path;
  const char* error;
  int colours;
  int printer;
};

TEST(MessageBoxShots, EveryBlockFitsOverTheMainScreen) {
  const Values sets[] = {
      {"typical", "CAT", "C:\\PICS\\", "Disk full.", 256, 3},
      // The widest each placeholder can be.
      {"widest", "MMMMMMMM", "C:\\MMMMMMMM\\MMMMMMMM\\MMMMMMMM\\MMMMMMMM\\MMMMMMMM\\",
       "Invalid floating point operation.", 32767, 0},
  };
  for (const Values& v : sets) {
    std::strcpy(currentFileName, v.fileName);
    std::strcpy(currentPath, v.path);
    imageColours = v.colours;
    viewableColours = 16;
    printerIndex = v.printer;
    printerPort = 3;
    for (int mode = 0; mode < VideoModeCount; ++mode) {
      uitest::enterMode(mode);
      drawFullMainScreen();
      // The picture's name holds only the mode, so a second set would overwrite it.
      if (std::strcmp(v.name, "typical") == 0) shoot(std::string("main-") + uitest::modeName(mode));
      for (int i = 0; i < TextTableCount; ++i) {
        if (!TextTable[i].isMessageBlock) continue;
        setErrorText(v.error);
        const std::string what = std::string(uitest::modeName(mode)) + "-" + TextTable[i].name + "-" + v.name;
        static BoxLayout box;
        layoutBox(-1, -1, TextTable[i].list, box);
        EXPECT_GE(box.x, WorkArea.x1) << what;
        // x + width is itself the right edge: x 100 and width 200 end at column 300.
        EXPECT_LE(box.x + box.width, WorkArea.x2) << what;
        EXPECT_GE(box.y, WorkArea.y1) << what;
        EXPECT_LE(box.y + box.height, WorkArea.y2) << what;
        // Every line's text stays between the box's edges.
        for (int l = 0; l < box.lineCount; ++l) {
          const int w = TextWidth(box.lines[l]);
          // A box 200 wide leaves its text at most 196 pixels.
          EXPECT_LE(w, box.width - 4) << what << " line " << l;
        }
        drawFullMainScreen();
        // With false the box is drawn without waiting for an answer, so no input is queued.
        messageBox(-1, -1, TextTable[i].list, false);
        // Needs the box drawn first, which places the bar; step 2 of 5 counts from zero, filling
        // (2 + 1) / (5 + 1), or half.
        if (box.hasBar) progressBar(2, 5);
        shoot(what);
      }
    }
  }
}

}  // namespace
