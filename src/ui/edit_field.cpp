// The text entry field: key rules, drawing, and the exclusive-or cursor that blinks by the tick count.
#include "ui/edit_field.h"

#include <cstring>
#include <string_view>

#include "platform/graphics/graphics.h"
#include "screen/video_modes.h"
#include "ui/input.h"
#include "ui/panels.h"
#include "ui/text_draw.h"

// Edits one line of text: editField copies the caller's text into a Field, polls keyboard and
// mouse without waiting, passes characters to typeChar and extended keys to extendedKey, and
// copies the result back on leaving. Between polls it blinks a cursor drawn by exclusive or, so
// the cursor must be taken off before its position, its shape or the text under it changes. The 10
// that opens the list below equals the number of ending keys after it.
const uint16_t FieldEndKeys[11] = {10,     keyTab,  keyShiftTab, keyEsc, keyEnter, keyUp,
                                   keyDown, keyPgUp, keyPgDn,     keyF1,  keyF9};

namespace {
constexpr int32_t BlinkTicks = 6;

// Between keys, 0 <= cursor <= length <= EditFieldMax holds and text[length] is zero. cursorShown
// tells whether the cursor is on the screen at cursorX.
struct Field {
  int x = 0, y = 0, fieldRole = 0, textRole = 0, width = 0;
  char text[EditFieldMax + 1] = {};
  int length = 0;
  int cursor = 0;
  bool overwrite = true;
  bool cursorShown = false;
  int cursorX = 0;
};

int widthOf(const char* text, int n) {
  int w = 0;
  for (int i = 0; i < n; ++i) w += charWidths[uint8_t(text[i])];
  return w;
}

// Drawing goes through the marked-text routine, so a "~" in a name is drawn as
// the font's plain tilde rather than taken as a hotkey mark.
void drawText(const Field& f) {
  char shown[EditFieldMax + 1];
  std::memcpy(shown, f.text, size_t(f.length) + 1);
  plainTildes(shown);
  setTextColours(f.textRole, f.textRole);
  drawMarkedText(f.x, f.y, std::string_view(shown, size_t(f.length)));
}

void clearField(const Field& f, int role) {
  // Starting 2 pixels left of the text covers the cursor at position 0, which placeCursor sets
  // maxX / 319 to the left: 2 at maxX 639, 1 at 319.
  fillByLines(f.x - 2, f.y, f.x + f.width, f.y + lineHeight + lineGap, role);
}

void redraw(const Field& f) {
  clearField(f, f.fieldRole);
  drawText(f);
}

bool mouseNearField(const Field& f) {
  return mouseIn(f.x - 16, f.y - 16, f.x + f.width + 1, f.y + lineHeight + 2);
}

void toggleCursor(Field& f) {
  const bool hide = mouseNearField(f);
  if (hide) hidePointer();
  int colour = roleColour(f.fieldRole) ^ roleColour(f.textRole);
  // Equal role colours would give 0, and an exclusive or with 0 draws nothing. Field colour 1 and
  // text colour 15 give 14: the line turns 1 into 15, and a second pass turns it back.
  if (colour == 0) colour = maxColour;
  const int saved = GetColor();
  SetWriteMode(XorPut);
  SetColor(colour);
  const int top = f.y + lineGap, bottom = f.y + lineGap + lineHeight - 2;
  Line(f.cursorX, top, f.cursorX, bottom);
  if (!f.overwrite) Line(f.cursorX + 1, top, f.cursorX + 1, bottom);
  SetWriteMode(CopyPut);
  SetColor(saved);
  if (hide) showPointer();
  f.cursorShown = !f.cursorShown;
}

void removeCursor(Field& f) {
  if (f.cursorShown) toggleCursor(f);
}

void placeCursor(Field& f) { f.cursorX = f.x + widthOf(f.text, f.cursor) - maxX / 319; }

void deleteAt(Field& f, int at) {
  // The count takes in the closing zero: "ABC" with at 1 moves "C" and the zero. at must be below
  // length.
  std::memmove(f.text + at, f.text + at + 1, size_t(f.length - at));
  --f.length;
}

void typeChar(Field& f, char c) {
  // Tested before anything is deleted, so a refused character leaves text and cursor alone.
  const bool tooWide = widthOf(f.text, f.length) + charWidths[uint8_t(c)] > f.width;
  if (tooWide || f.length >= EditFieldMax) {
    beep();
    return;
  }
  removeCursor(f);
  if (f.overwrite && f.cursor < f.length) deleteAt(f, f.cursor);
  // A character that makes the text exactly as wide as the field still fits.
  if (widthOf(f.text, f.length) + charWidths[uint8_t(c)] <= f.width && f.length < EditFieldMax) {
    std::memmove(f.text + f.cursor + 1, f.text + f.cursor, size_t(f.length - f.cursor) + 1);
    f.text[f.cursor++] = c;
    ++f.length;
  }
  hidePointer();
  redraw(f);
  showPointer();
}

// Extended keys (character byte 0); false for a key the field does not know.
bool extendedKey(Field& f, uint16_t key) {
  // Insert changes the cursor's width and other keys move it, so the old one goes while its place
  // and shape are still known.
  removeCursor(f);
  switch (key) {
    case keyRight: if (f.cursor < f.length) ++f.cursor; return true;
    case keyLeft: if (f.cursor > 0) --f.cursor; return true;
    case keyHome: f.cursor = 0; return true;
    case keyEnd: f.cursor = f.length; return true;
    case keyInsert: f.overwrite = !f.overwrite; return true;
    case keyDelete:
      if (f.cursor < f.length) {
        deleteAt(f, f.cursor);
        hidePointer();
        redraw(f);
        showPointer();
      }
      return true;
    case keyF1: return true;
    default: return false;
  }
}
}  // namespace

// text needs room for EditFieldMax + 1 bytes, since the edited line may be longer than the one
// passed in. It is written back however the editing ends, Esc included. The result is the key read
// in the last pass, 0 when only a click in a hot rectangle ended it.
uint16_t editField(int x, int y, int fieldRole, int textRole, int& cursor, char* text, int width,
                   const Rect* hotRects, int hotCount) {
  Field f;
  f.x = x;
  f.y = y;
  f.fieldRole = fieldRole;
  f.textRole = textRole;
  f.width = width;
  f.length = int(strnlen(text, EditFieldMax));
  std::memcpy(f.text, text, size_t(f.length));
  f.text[f.length] = 0;
  f.cursor = cursor < 0 ? 0 : (cursor > f.length ? f.length : cursor);

  FillSettings fill;
  GetFillSettings(fill);
  hidePointer();
  clearField(f, 10);
  redraw(f);
  placeCursor(f);
  showPointer();
  uint32_t blinkStart = ticksNow();

  uint16_t key = 0;
  for (bool done = false; !done;) {
    key = readKeyNoWait();
    uint16_t buttons = 0;
    int16_t mx = 0, my = 0;
    readMouse(buttons, mx, my);
    done = keyInList(key, FieldEndKeys);
    if (buttons == ButtonLeft)
      for (int i = 0; i < hotCount; ++i)
        if (rectContains(hotRects[i], mx, my)) done = true;
    if (key != 0) {
      char c = char(keyChar(key));
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      bool handled = true;
      if (c != 0) {
        const uint8_t u = uint8_t(c);
        if (u >= 32 && u <= 127) {
          typeChar(f, c);
        } else if (u == 8) {
          if (f.cursor > 0) {
            removeCursor(f);
            deleteAt(f, f.cursor - 1);
            hidePointer();
            redraw(f);
            showPointer();
            --f.cursor;
          }
        } else if (u == 13 || u == 27) {
          done = true;
        } else if (!done) {
          beep();
        }
      } else {
        handled = extendedKey(f, key);
        if (!handled && !done) beep();
      }
      placeCursor(f);
    }
    // The signed difference survives a wrap of the counter. From start 100 the cursor toggles at
    // tick 107 and the start moves to 106, so the next toggle is due at 113; a count more than 6
    // ticks behind the start resets it to 0.
    const int32_t elapsed = int32_t(ticksNow() - blinkStart);
    if (elapsed > BlinkTicks) {
      blinkStart += BlinkTicks;
      toggleCursor(f);
    } else if (elapsed < -BlinkTicks) {
      blinkStart = 0;
    }
  }

  std::memcpy(text, f.text, size_t(f.length) + 1);
  cursor = f.cursor;
  hidePointer();
  removeCursor(f);
  clearField(f, 10);
  drawText(f);
  SetWriteMode(CopyPut);
  SetFillStyle(fill.pattern, fill.color);
  return key;
}
