// The sub-menus and the video mode dialog driven by keys: greying, the
// remembered item or chosen mode, and the key each way of leaving hands back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "image/image_ops.h"
#include "image/picture.h"
#include "image/view.h"
#include "pcx/clip_file.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/video/adapter.h"
#include "screen/video_modes.h"
#include "shell/adapter_detect.h"
#include "shell/main_menu.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {

// Menus read the emulated BIOS key queue, so a test queues all its keys first, calls the menu and
// counts what is left. No mouse is installed, which leaves the keys as the only input.
class MenuKeys : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    heapInit(4u << 20);
    AdapterConfig vga;
    vga.kind = AdapterKind::Vga;
    vga.displayCombination = 0x08;
    videoReset(vga);
    mouseInstall(false);
    initVideoDrivers();
    registerGraphics();
    initInput();
    detectAdapter();
    buildStartPalettes();
  }
  // Every test starts from a freshly drawn main screen with no keys and no clips, since the menus
  // draw over it and read both.
  void SetUp() override {
    ASSERT_TRUE(enterVideoMode(ModeVgaHigh));
    drawMainScreen();
    drawMainControls();
    keyboardClear();
    clearClipTable();
  }
  void TearDown() override {
    // The buffer may point into the fixture's picture vector, which is destroyed after this, so
    // the pointer is dropped first.
    imageBuffer = nullptr;
    keyboardClear();
    clearClipTable();
    freeTitleLogo();
    leaveGraphics();
  }
  // A small 16-colour picture, so the view has something to show.
  void loadTinyPicture() {
    // 16 pixels in four planes take 2 bytes a plane, so 8 bytes a row, and there are 8 rows. Xmax
    // and Ymax below are last coordinates, hence 15 and 7.
    picture.assign(imageBufferBytes(8, 8), 0x5A);
    setImageHeader(picture.data(), 2, 7);
    currentHeader.Xmax = 15;
    currentHeader.Ymax = 7;
    imageBuffer = picture.data();
    imageOps.prepareBlit(screenRowBytes, 4);
    imageOps.selectImage(imageBuffer, screenRowBytes, 4);
    setupMainView();
  }
  // Spare Escs end a menu that wrongly stays open, instead of waiting for ever.
  static constexpr int Spare = 3;
  // A key word has the scan code in its high byte and the character in its low byte: 0x011B is
  // scan code 1 with character 27, Esc.
  static void queueKeys(const std::vector<uint16_t>& keys) {
    keyboardClear();
    for (uint16_t k : keys) keyboardPush(k);
    for (int i = 0; i < Spare; ++i) keyboardPush(0x011B);
  }
  // Empties the queue and counts. Three left means the menu ended exactly on its last key, fewer
  // that it ran on into the spares, more that it ended early and left keys unread.
  static int sparesLeft() {
    int left = 0;
    for (uint16_t code = 0; biosKeyReady(code); ++left) biosReadKey();
    return left;
  }
  std::vector<uint8_t> picture;
};

struct Case {
  const char* what;
  int menu;
  bool picture;
  int clips;
  // Item numbers also count separators and greyed items, which is why a single Down can lead from
  // 1 to 5.
  int16_t startItem;
  std::vector<uint16_t> keys;   // the menu must have ended when they are used up
  // 0 when the menu was simply closed, otherwise the key that the caller still has to act on.
  uint16_t result;
  int16_t item;
};

// Keys without a character have 0 in the low byte, so only the scan code tells them apart.
constexpr uint16_t Esc = 0x011B, Up = 0x4800, Down = 0x5000, AltC = 0x2E00, AltF = 0x2100;

TEST_F(MenuKeys, SubMenuGreyingAndRememberedItem) {
  const Case cases[] = {
      {"Up from Load skips greyed Print", 1, false, 0, 1, {Up, Esc}, 0, 6},
      {"Up from Load reaches Print", 1, true, 0, 1, {Up, Esc}, 0, 7},
      {"Down skips separators and greyed Save As", 1, false, 0, 1, {Down, Esc}, 0, 5},
      {"Down from Print wraps to Load", 1, true, 0, 7, {Down, Esc}, 0, 1},
      {"a greyed remembered item moves to a usable one", 1, false, 0, 3, {Esc}, 0, 1},
      // Page Setup opens its dialog: the first Esc closes it, the second the menu.
      {"a letter picks and runs its item", 1, false, 0, 1, {0x1970 /* p */, Esc, Esc}, 0, 5},
      {"a greyed item's letter does nothing", 1, false, 0, 1, {0x1F73 /* s */, Esc}, 0, 1},
      {"another main button's key leaves with it", 1, false, 0, 1, {AltC}, AltC, 1},
      {"F1 leaves with it", 1, false, 0, 5, {0x3B00}, 0x3B00, 5},
      {"Esc only closes", 1, true, 0, 1, {Esc}, 0, 1},
      {"Clip without a picture: nothing usable", 2, false, 0, 1, {0x2D78 /* x */}, 0, 0},
      {"Clip without a picture leaves with 0, also on a main button's key", 2, false, 0, 3, {AltF}, 0, 0},
      {"Clip without clips offers Manual clip only", 2, true, 0, 1, {Up, Esc}, 0, 3},
      {"Clip with clips offers Auto clip again", 2, true, 1, 0, {Esc}, 0, 1},
      {"Clip: Down from Auto skips the empty item", 2, true, 1, 1, {Down, Esc}, 0, 3},
  };
  for (const Case& c : cases) {
    // Cleared for every row, so the picture of an earlier row does not make Print or the clip
    // items usable.
    imageBuffer = nullptr;
    if (c.picture) loadTinyPicture();
    clearClipTable();
    for (int i = 0; i < c.clips; ++i) {
      ClipRecord r;
      r.x2 = 3;
      r.y2 = 3;
      appendClip(r);
    }
    queueKeys(c.keys);
    // A copy, because runSubMenu writes the remembered item back through the reference and the
    // table is constant.
    int16_t item = c.startItem;
    uint16_t result = runSubMenu(c.menu, item);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(item, c.item) << c.what;
    EXPECT_EQ(sparesLeft(), Spare) << c.what << ": the menu did not end on its last key";
  }
}

// The machine stays a VGA throughout; only the availability changes, which is enough to limit the
// rows the dialog offers.
TEST_F(MenuKeys, VideoDialogChoosesOnlyOfferedModes) {
  struct DialogCase {
    const char* what;
    int adapter;   // availability as detected
    // The row the dialog starts on. It may lie outside the offered modes, as after a forced mode,
    // or be -1 when no mode is set yet.
    int index;     // current mode index
    std::vector<uint16_t> keys;
    uint16_t result;
    int chosen;
  };
  constexpr uint16_t Enter = 0x1C0D, Home = 0x4700, End = 0x4F00;
  // With adapter 2, Down from 1 lands on 5 because the rows between are not offered. With adapter
  // 1 a current mode of 10 stays reachable, yet Up from it goes to 1. A letter comes back in upper
  // case with its scan code kept: 0x2E63 returns 0x2E43.
  const DialogCase cases[] = {
      {"EGA: Down from EGAHigh stays", 3, 4, {Down, Enter}, 0, 4},
      {"EGA: End is EGAHigh", 3, 4, {Home, End, Enter}, 0, 4},
      {"EGA: Up from EGAHigh", 3, 4, {Up, Enter}, 0, 3},
      {"EGA: Home is CGAMed", 3, 4, {Home, Enter}, 0, 0},
      {"MCGA: Down from CGAHigh jumps to MCGAHigh", 2, 1, {Down, Enter}, 0, 5},
      {"VGA: Up on CGAMed stays", 9, 0, {Up, Enter}, 0, 0},
      {"VGA: Down on VGAHigh stays", 9, 10, {Down, Enter}, 0, 10},
      {"Esc cancels", 9, 10, {Up, Esc}, Esc, 10},
      {"C cancels", 9, 10, {Up, 0x2E63}, 0x2E43, 10},
      {"O chooses", 9, 10, {Up, 0x186F}, 0, 9},
      {"a main button's key leaves", 9, 10, {Up, AltF}, AltF, 10},
      {"a forced mode stays choosable", 1, 10, {Home, End, Enter}, 0, 10},
      {"a forced mode: Up reaches the offered ones", 1, 10, {Up, Enter}, 0, 1},
      {"no index yet starts on row 0", 9, -1, {Enter}, 0, 0},
  };
  for (const DialogCase& c : cases) {
    setModeAvailability(c.adapter);
    queueKeys(c.keys);
    int index = c.index;
    uint16_t result = videoModeDialog(index);
    EXPECT_EQ(result, c.result) << c.what;
    // Moving the highlight alone must not change the index: Up and then Esc from 10 still leaves
    // 10.
    EXPECT_EQ(index, c.chosen) << c.what;
    EXPECT_EQ(sparesLeft(), Spare) << c.what << ": the dialog did not end on its last key";
  }
  // Availability is global, so it goes back to what detection gives for the suite's VGA, whichever
  // row ran last.
  setModeAvailability(9);
}

}  // namespace
