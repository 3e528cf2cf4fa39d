// Tests of the text entry field: every key rule, the width and length limits,
// beeps for refused keys, and clicks on the caller's hot rectangles.
#include <string>
#include <vector>

#include "pcx/reader_fixture.h"
#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/timer/timer.h"
#include "ui/edit_field.h"
#include "ui/input.h"

namespace {

int beeps = 0;
void countBeep() { ++beeps; }
void quietPoll(PollKind) {}
void quietTone(int, int) {}
const HostOps CountingHost = {"counting", nullptr, quietPoll, quietTone, countBeep, nullptr};

class EditField : public PictureMachine {
 protected:
  void SetUp() override {
    PictureMachine::SetUp();
    enterMode(ModeVgaHigh);
    hostSetOps(&CountingHost);
    beeps = 0;
  }
  void TearDown() override {
    hostSetOps(nullptr);
    PictureMachine::TearDown();
  }
  int widthOf(const std::string& s) {
    int w = 0;
    for (char c : s) w += charWidths[uint8_t(c)];
    return w;
  }
};

constexpr uint16_t keyA = 0x1E61, keyB = 0x3062, keyC = 0x2E63, keyX = 0x2D78;

TEST_F(EditField, KeyRules) {
  struct Case {
    const char* what;
    const char* start;
    int cursor;
    std::vector<uint16_t> keys;   // the field is ended by the last one
    const char* text;
    int cursorAfter;
    int beeps;
  };
  const Case cases[] = {
      {"letters are upper-cased and added", "", 0, {keyA, keyB, keyC, keyEnter}, "ABC", 3, 0},
      {"overwrite replaces at the cursor", "ABC", 0, {keyX, keyEnter}, "XBC", 1, 0},
      {"Insert toggles to inserting", "ABC", 0, {keyInsert, keyX, keyEnter}, "XABC", 1, 0},
      {"overwrite at the end replaces nothing", "AB", 2, {keyC, keyEnter}, "ABC", 3, 0},
      {"Backspace at 0 does nothing, quietly", "AB", 0, {0x0E08, keyEnter}, "AB", 0, 0},
      {"Backspace deletes before the cursor", "ABC", 2, {0x0E08, keyEnter}, "AC", 1, 0},
      {"Delete at the end does nothing, quietly", "AB", 2, {keyDelete, keyEnter}, "AB", 2, 0},
      {"Left, Delete", "ABC", 3, {keyLeft, keyLeft, keyDelete, keyEnter}, "AC", 1, 0},
      {"Home and End", "ABC", 1, {keyHome, keyX, keyEnd, keyEnter}, "XBC", 3, 0},
      {"Right stops at the end, Left at 0", "AB", 1, {keyRight, keyRight, keyRight, keyEsc}, "AB", 2, 0},
      {"character 127 is printable", "", 0, {0x0E7F, keyEnter}, "\x7f", 1, 0},
      {"another control character beeps", "A", 1, {0x1E01, keyEnter}, "A", 1, 1},
      {"an unknown extended key beeps", "A", 1, {0x3C00, keyEnter}, "A", 1, 1},
      {"F1 ends without a beep", "A", 1, {keyF1}, "A", 1, 0},
  };
  for (const Case& c : cases) {
    char text[EditFieldMax + 1];
    std::snprintf(text, sizeof text, "%s", c.start);
    int cursor = c.cursor;
    beeps = 0;
    keyboardClear();
    for (uint16_t k : c.keys) keyboardPush(k);
    const uint16_t ended = editField(40, 40, 22, 23, cursor, text, 400, nullptr, 0);
    EXPECT_EQ(ended, c.keys.back()) << c.what;
    EXPECT_STREQ(text, c.text) << c.what;
    EXPECT_EQ(cursor, c.cursorAfter) << c.what;
    EXPECT_EQ(beeps, c.beeps) << c.what;
  }
}

TEST_F(EditField, NavigationKeysEndWithoutChangingTheText) {
  for (uint16_t key : {keyUp, keyDown, keyPgUp, keyPgDn, keyTab, keyShiftTab, keyF1, keyF9, keyEsc}) {
    char text[EditFieldMax + 1] = "NAME";
    int cursor = 2;
    beeps = 0;
    keyboardClear();
    keyboardPush(key);
    EXPECT_EQ(editField(40, 40, 22, 23, cursor, text, 400, nullptr, 0), key);
    EXPECT_STREQ(text, "NAME");
    EXPECT_EQ(beeps, 0) << std::hex << key;
  }
}

TEST_F(EditField, LimitsOfWidthAndLength) {
  // Exactly as wide as the field still fits; one more character is refused.
  char text[EditFieldMax + 1] = "";
  int cursor = 0;
  const int width = widthOf("ABC");
  keyboardClear();
  for (uint16_t k : {keyA, keyB, keyC, keyX, uint16_t(keyEnter)}) keyboardPush(k);
  editField(40, 40, 22, 23, cursor, text, width, nullptr, 0);
  EXPECT_STREQ(text, "ABC");
  EXPECT_EQ(beeps, 1);

  // 64 characters at most, however wide the field.
  std::string full(EditFieldMax, 'I');
  std::snprintf(text, sizeof text, "%s", full.c_str());
  cursor = EditFieldMax;
  beeps = 0;
  keyboardClear();
  keyboardPush(keyA);
  keyboardPush(keyEnter);
  editField(0, 40, 22, 23, cursor, text, 30000, nullptr, 0);
  EXPECT_EQ(std::string(text), full);
  EXPECT_EQ(beeps, 1);
}

TEST_F(EditField, ClickOnAHotRectangleEnds) {
  mouseInstall(true);
  initInput();
  resetMouse();
  const Rect hot[2] = {Rect{300, 300, 340, 320}, Rect{500, 100, 520, 120}};
  char text[EditFieldMax + 1] = "AB";
  int cursor = 2;
  mouseHostMove(510, 110);
  mouseHostButtons(ButtonLeft);
  keyboardClear();
  EXPECT_EQ(editField(40, 40, 22, 23, cursor, text, 400, hot, 2), 0);
  EXPECT_STREQ(text, "AB");
  // A right click ends nothing: the field goes on until its key.
  mouseHostButtons(ButtonRight);
  keyboardPush(keyC);
  keyboardPush(keyEnter);
  EXPECT_EQ(editField(40, 40, 22, 23, cursor, text, 400, hot, 2), keyEnter);
  EXPECT_STREQ(text, "ABC");
  mouseHostButtons(0);
}

// The blinking cursor, watched at every tick: one timer reading per pass of the
// field's loop, and the clock moves on by one tick at each reading.
struct BlinkWatch {
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;   // the columns and rows watched
  std::vector<std::vector<int>> baseline;
  std::vector<std::vector<bool>> changed;   // per reading: per column, any pixel changed
  int readings = 0, stopAfter = 0;
};
BlinkWatch* watch = nullptr;

void blinkPoll(PollKind kind) {
  if (kind != PollKind::Timer || watch == nullptr) return;
  BlinkWatch& w = *watch;
  std::vector<int> now;
  for (int x = w.x1; x <= w.x2; ++x)
    for (int y = w.y1; y <= w.y2; ++y) now.push_back(GetPixel(x, y));
  if (w.baseline.empty()) w.baseline.push_back(now);
  std::vector<bool> columns(size_t(w.x2 - w.x1 + 1), false);
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i] != w.baseline[0][i]) columns[i / size_t(w.y2 - w.y1 + 1)] = true;
  w.changed.push_back(columns);
  if (++w.readings == w.stopAfter) keyboardPush(keyEnter);
  timerAdvance(1);
}
const HostOps BlinkHost = {"blink", nullptr, blinkPoll, quietTone, countBeep, nullptr};

TEST_F(EditField, CursorBlinksEverySixTicksAtItsPlace) {
  struct Case {
    const char* what;
    int mode;
    bool insert;
    int offset;   // pixels left of the next character
  };
  const Case cases[] = {
      {"overwrite, 640 pixels wide", ModeVgaHigh, false, 2},
      {"insert, 640 pixels wide", ModeVgaHigh, true, 2},
      {"overwrite, 320 pixels wide", ModeMcga256, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enterMode(c.mode);
    char text[EditFieldMax + 1] = "WW";
    int cursor = 1;
    const int x = 40, y = 40;
    const int cursorX = x + widthOf("W") - c.offset;
    BlinkWatch w;
    // One column either side of the bar must never change.
    w.x1 = cursorX - 1;
    w.x2 = cursorX + 2;
    w.y1 = y + lineGap;
    w.y2 = y + lineGap + lineHeight - 2;
    w.stopAfter = 40;
    keyboardClear();
    if (c.insert) keyboardPush(keyInsert);
    // The field is drawn first, so the baseline is taken after it.
    watch = nullptr;
    hostSetOps(&BlinkHost);
    watch = &w;
    editField(x, y, 22, 23, cursor, text, 400, nullptr, 0);
    watch = nullptr;
    hostSetOps(&CountingHost);

    // Reading 0 starts the blink clock; the cursor appears 7 ticks later and
    // then changes every 6 ticks.
    ASSERT_GE(w.changed.size(), 40u);
    for (size_t r = 1; r < 40; ++r) {
      const int elapsed = int(r) - 1;   // ticks since the start, as the previous pass saw them
      const bool shown = elapsed >= 7 && ((elapsed - 7) / 6) % 2 == 0;
      EXPECT_FALSE(w.changed[r][0]) << "left of the bar, reading " << r;
      EXPECT_EQ(w.changed[r][1], shown) << "bar column, reading " << r;
      EXPECT_EQ(w.changed[r][2], shown && c.insert) << "second column, reading " << r;
      EXPECT_FALSE(w.changed[r][3]) << "right of the bar, reading " << r;
    }
  }
}

}  // namespace
