// Command-line switches: matching inside parameters and the mode each switch picks.
#include <gtest/gtest.h>

#include <vector>

#include "screen/video_modes.h"
#include "shell/switches.h"

namespace {

// Checks switches on a single parameter, over a stored command line, and in the driver and mode
// that come out. MatchCase rows go straight into switchInParameter, while ModeCase rows pass
// through setCommandLine before applyModeSwitches is called. That command line is shared state, so
// the tests that set it end with setCommandLine(0, nullptr).
struct MatchCase {
  const char* parameter;
  const char* switchText;
  bool matches;
};

TEST(SwitchMatch, ParameterAgainstSwitch) {
  const MatchCase cases[] = {
      {"/V/NOMOUSE", "/V", true},
      {"/V/NOMOUSE", "/NOMOUSE", true},
      {"/e", "/E", true},
      {"/EM", "/E", false},
      {"/EM", "/EM", true},
      {"/VER", "/V", false},
      {"/ver", "/VER", true},
      {"/MC/M", "/M", false},     // only the first "/M" is looked at
      {"/MC/M", "/MC", true},
      {"/M/MC", "/M", true},
      {"x/c", "/C", true},        // may end the parameter anywhere
      {"/?", "/?", true},
      {"/h", "/H", true},
      {"/Hx", "/H", false},
      {"", "/C", false},
      {"C", "/C", false},
      {"/\xe9", "/\xc9", false},  // only a-z change case
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(switchInParameter(c.parameter, c.switchText), c.matches)
        << c.parameter << " vs " << c.switchText;
}

// The "/V" ends this 4002-character parameter just as "/c" ends "x/c" above, yet it must not be
// found this far in.
TEST(SwitchMatch, OverlongParameterIsSafe) {
  std::string longParam(4000, 'x');
  longParam += "/V";
  EXPECT_FALSE(switchInParameter(longParam.c_str(), "/V"));
  EXPECT_FALSE(switchInParameter(longParam.c_str(), "/C"));
}

struct ModeCase {
  std::vector<const char*> params;
  int detected;
  int driver;
  int mode;
};

// "/M" alone depends on the detected adapter: 9 and 2 give driver 2, mode 5, while 3, 1 and 0 give
// driver 1, mode 4. "/MC/M" counts as "/MC" only, because its first "/M" runs on into a letter.
TEST(ModeSwitches, LaterRowOfTheTableWins) {
  const ModeCase cases[] = {
      {{}, 9, 9, 2},                    // nothing given: the default stays
      {{"/C"}, 9, 1, 1},
      {{"/C", "/V"}, 9, 9, 2},
      {{"/V", "/C"}, 9, 9, 2},          // order of the table, not of the command line
      {{"/e"}, 9, 3, 1},
      {{"/EM"}, 9, 3, 0},
      {{"/EL"}, 3, 17, 0},
      {{"/MC/M"}, 9, 16, 0},
      {{"/M"}, 9, 2, 5},
      {{"/M"}, 2, 2, 5},
      {{"/M"}, 3, 1, 4},
      {{"/M"}, 1, 1, 4},
      {{"/M"}, 0, 1, 4},
      {{"/V/NOMOUSE"}, 1, 9, 2},        // switches are not checked against the adapter
      {{"/VER"}, 9, 9, 2},
      {{"/EM", "/MC"}, 9, 3, 0},
  };
  for (const ModeCase& c : cases) {
    std::vector<char*> argv{const_cast<char*>("vantoly")};
    for (const char* p : c.params) argv.push_back(const_cast<char*>(p));
    setCommandLine(static_cast<int>(argv.size()), argv.data());
    // Set afresh for each case because the call changes both in place; without a matching switch,
    // 9 and 2 must survive.
    int driver = 9, mode = 2;
    applyModeSwitches(c.detected, driver, mode);
    std::string label;
    for (const char* p : c.params) label += std::string(p) + " ";
    EXPECT_EQ(driver, c.driver) << label << "detected " << c.detected;
    EXPECT_EQ(mode, c.mode) << label << "detected " << c.detected;
  }
  setCommandLine(0, nullptr);
}

TEST(ModeSwitches, MatchSwitchLooksAtEveryParameter) {
  char* argv[] = {const_cast<char*>("vantoly"), const_cast<char*>("/c"),
                  const_cast<char*>("/NoMouse")};
  setCommandLine(3, argv);
  EXPECT_TRUE(matchSwitch("/C"));
  EXPECT_TRUE(matchSwitch("/NOMOUSE"));
  EXPECT_FALSE(matchSwitch("/V"));
  // The array still holds "/c", but a count of 1 covers the program name alone.
  setCommandLine(1, argv);
  EXPECT_FALSE(matchSwitch("/C"));
  setCommandLine(0, nullptr);
}

}  // namespace
