// The main menu loop: the highlighted main button, scrolling the view, the
// full-screen view, dispatching main-button keys, the quit question and the
// switch to another video mode.
#include "shell/main_menu.h"
#include "shell/menu_keys.h"

#include "files/listing.h"
#include "help/help_texts.h"
#include "help/help_view.h"
#include "image/view.h"
#include "pcx/pcx_reader.h"
#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/text_table.h"
#include "screen/video_modes.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/view_keys.h"

namespace {

enum : int { ButtonFile = 1, ButtonClip = 2, ButtonVideo = 3, ButtonHelp = 4, ButtonAbout = 5, ButtonExit = 6 };

struct MenuState {
  int current = ButtonFile;
  int16_t remembered[MainButtonCount + 1] = {1, 1, 1, 1, 1, 1, 1};
  int comparedIndex = -1;
  int helpTopLine = 0;   // shared by the help and the about box
  bool quit = false;
};

// The lit look reaches outside the button; what it covers is kept so the
// highlight leaves nothing behind when it moves on.
struct LitButton {
  int index = 0;
  bool saved = false;
  int x = 0, y = 0;
  uint8_t under[8192] = {};
};
LitButton lit;

void lightButton(int index) {
  const Button& b = MainButtons[index];
  if (lit.index != index) {
    int x1 = b.x1 - 2, y1 = b.y1 - 1, x2 = b.x2 + 3, y2 = b.y2 + 1;
    lit.index = index;
    lit.saved = ImageSize(x1, y1, x2, y2) <= sizeof lit.under;
    lit.x = x1;
    lit.y = y1;
    if (lit.saved) GetImage(x1, y1, x2, y2, lit.under);
  }
  drawMainButtonLit(b);
}

void dimButton(int index) {
  if (lit.index == index && lit.saved) PutImage(lit.x, lit.y, lit.under, CopyPut);
  lit.index = 0;
  drawMainButton(MainButtons[index]);
}

bool isArrowKey(uint16_t key) { return key == keyUp || key == keyDown || key == keyLeft || key == keyRight; }

bool acceptedKey(uint16_t key) {
  if (key == keyEnter) return true;
  return key != 0 && isMainButtonKey(key);
}

uint16_t readMainEvent(MenuState& s) {
  lightButton(s.current);
  showMessageLine(listView(MainButtonHints, s.current - 1));
  waitEvent(true, false);
  dimButton(s.current);
  uint16_t key = inputState.key;
  if (inputState.buttons & ButtonLeft) {
    key = mainButtonKey();
    if (pictureLoaded()) key = clickViewBars(key);
    // A button held on an arrow box scrolls on: the brief wait gives up after
    // about three ticks and the next wait sees the button as a further click.
    if (isArrowKey(key)) waitReleaseBriefly();
    else waitRelease();
  }
  return key;
}

void askToQuit(MenuState& s) {
  uint16_t answer = messageBox(-1, -1, MsgConfirmQuit, true);
  if (keyChar(answer) == 'Y') s.quit = true;
  else redrawMain(true);
}

// Enter on the current button; returns the next key to dispatch.
uint16_t pressCurrentButton(MenuState& s) {
  uint16_t key = 0;
  switch (s.current) {
    case ButtonFile:
    case ButtonClip:
      lightButton(s.current);
      key = runSubMenu(s.current, s.remembered[s.current]);
      if (s.current == ButtonFile) computeScrollState();
      placeViewThumbs();
      break;
    case ButtonVideo:
      lightButton(s.current);
      key = videoModeDialog(currentModeIndex);
      if (key == keyEsc) key = 0;
      redrawMain(true);
      break;
    case ButtonHelp:
    case ButtonAbout:
      lightButton(s.current);
      key = s.current == ButtonHelp ? showHelp(HelpText, HelpStatusText, s.helpTopLine)
                                    : showHelp(AboutText, AboutStatusText, s.helpTopLine);
      // The Esc key only closes the viewer; a click on Exit still asks to quit.
      if (key == keyEsc && !helpEndedByClick()) key = 0;
      redrawMain(true);
      break;
    case ButtonExit:
      return keyEsc;
    default: break;
  }
  dimButton(s.current);
  return key;
}

void dispatch(MenuState& s, uint16_t key) {
  while (!s.quit && acceptedKey(key)) {
    if (key == keyEsc) {
      // Esc is Esc Exit's hotkey: like every other, it makes its button current.
      s.current = ButtonExit;
      askToQuit(s);
      return;
    }
    if (key != keyEnter) {
      uint16_t wanted = upperCharKey(key);
      for (int i = 1; i <= MainButtonCount; ++i)
        if (MainButtons[i].key == wanted) s.current = i;
    }
    key = pressCurrentButton(s);
  }
}

// Frees what belongs to the old mode and enters the new one; falls back to the
// old mode when the library refuses the new one.
bool switchMode(MenuState& s) {
  int oldDriver = currentDriver, oldMode = currentMode;
  int wanted = currentModeIndex;
  releasePicture();
  freeListing();
  s.remembered[s.current] = 1;
  leaveGraphics();
  lit.index = 0;
  // A logo still held is in the old mode's image format.
  freeTitleLogo();
  if (!enterVideoMode(wanted)) {
    currentDriver = oldDriver;
    currentMode = oldMode;
    if (!enterGraphics()) return false;
  }
  drawMainScreen();
  drawMainControls();
  s.comparedIndex = currentModeIndex;
  return true;
}

}  // namespace

bool runMainMenu() {
  MenuState s;
  currentModeIndex = findModeIndex(currentDriver, currentMode);
  s.comparedIndex = currentModeIndex;
  drawMainControls();
  while (!s.quit) {
    uint16_t key = readMainEvent(s);
    if (pictureLoaded()) {
      applyScrollKey(key);
      clampScroll();
      redrawMain(false);
      placeViewThumbs();
    }
    if (key == keyShiftTab) s.current = s.current == 1 ? MainButtonCount : s.current - 1;
    else if (key == keyTab) s.current = s.current == MainButtonCount ? 1 : s.current + 1;
    else if (key == keyF10 && pictureLoaded()) {
      fullScreenView();
      drawMainScreen();
      drawMainControls();
      redrawMain(false);
      placeViewThumbs();
    }
    dispatch(s, key);
    if (!s.quit && currentModeIndex != s.comparedIndex && !switchMode(s)) return false;
  }
  return true;
}
