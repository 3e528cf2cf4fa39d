// Key codes of characters and hotkey texts, key lists, and the tick timer across midnight.
#include <gtest/gtest.h>

#include "platform/timer/timer.h"
#include "ui/input.h"

namespace {

TEST(Keys, HotkeyOfMarkedTexts) {
  struct Case {
    const char* text;
    bool scanOnly;
    uint16_t key;
  };
  const Case cases[] = {
      {"~F~ile", true, 0x2100},     {"~C~lip", true, 0x2E00},   {"~V~ideo", true, 0x2F00},
      {"~F~ile", false, 0x2146},    {"C~o~ntinue", false, 0x184F}, {"~Y~es", false, 0x1559},
      {"~N~o", false, 0x314E},      {"COM~1~", false, 0x0231},  {"COM~2~", false, 0x0332},
      {"~C~ancel", false, 0x2E43},  {"LP~T~3", false, 0x1454},
      {"~y~es", false, 0x1559},     // lower case counts as upper case
      {"~F1~ Help", true, 0x2100},  // why the last three main buttons have fixed keys
      {"Plain", false, 0},          {"", false, 0},             {"end~", false, 0},
      {"~:~", false, 0},            // ":" .. "@" have no key
  };
  for (const Case& c : cases) EXPECT_EQ(hotkeyKey(c.text, c.scanOnly), c.key) << c.text;
}

TEST(Keys, CharacterTableBothWays) {
  struct Case {
    char c;
    uint16_t key;
  };
  const Case cases[] = {{'0', 0x0B30}, {'1', 0x0231}, {'9', 0x0A39}, {'A', 0x1E41},
                        {'F', 0x2146}, {'M', 0x324D}, {'Q', 0x1051}, {'Z', 0x2C5A},
                        {'@', 0},      {';', 0},      {'[', 0},      {'/', 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(keyOfChar(c.c), c.key) << c.c;
    if (c.key != 0) {
      EXPECT_EQ(charOfScanCode(static_cast<uint8_t>(c.key >> 8)), c.c);
    }
  }
  // Every scan code in the table is distinct, so the reverse lookup is unambiguous.
  for (int i = 0; i < KeyOfCharCount; ++i)
    for (int j = i + 1; j < KeyOfCharCount; ++j)
      if (KeyOfChar[i] != 0) {
        EXPECT_NE(KeyOfChar[i] >> 8, KeyOfChar[j] >> 8) << i << " " << j;
      }
  EXPECT_EQ(charOfScanCode(0), 0);
  EXPECT_EQ(charOfScanCode(0x01), 0);  // Esc has no character key
}

TEST(Keys, KeyInList) {
  const uint16_t none[] = {0};
  const uint16_t negative[] = {0xFFFF, 0x011B};
  const uint16_t two[] = {2, 0x011B, 0x1C0D};
  EXPECT_FALSE(keyInList(0, none));
  EXPECT_FALSE(keyInList(0x011B, none));
  EXPECT_FALSE(keyInList(0x011B, negative));
  EXPECT_TRUE(keyInList(0x1C0D, two));
  EXPECT_FALSE(keyInList(0x1C0A, two));
  EXPECT_FALSE(keyInList(0, nullptr));
}

TEST(TickTimer, ElapsedAcrossMidnight) {
  struct Case {
    uint32_t start, now, elapsed;
  };
  const Case cases[] = {
      {1573030, 5, 15}, {0, 0, 0}, {100, 103, 3}, {TicksPerDay - 1, 0, 1}, {10, TicksPerDay - 1, TicksPerDay - 11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ticksBetween(c.start, c.now), c.elapsed) << c.start << " -> " << c.now;
    timerSet(c.start);
    startTimer();
    timerSet(c.now);
    EXPECT_EQ(elapsedTicks(), c.elapsed) << c.start << " -> " << c.now;
  }
}

}  // namespace
