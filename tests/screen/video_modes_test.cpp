// The mode table: lookup by driver/mode, availability per adapter, colour-role sets.
#include <gtest/gtest.h>

#include <set>

#include "role_colours.h"
#include "screen/video_modes.h"

namespace {

TEST(VideoModeTable, LookupByDriverAndMode) {
  struct Case { int driver, mode, index; };
  const Case cases[] = {
      {1, 1, ModeCgaMed}, {1, 4, ModeCgaHigh}, {3, 0, ModeEgaMed}, {3, 1, ModeEgaHigh},
      {2, 5, ModeMcgaHigh}, {16, 0, ModeMcga256}, {9, 0, ModeVgaMed1}, {9, 1, ModeVgaMed2},
      {9, 2, ModeVgaHigh},
      {17, 0, ModeVgaLow},   // EGALow and VGALow share the pair; the last entry wins
      {3, 2, -1}, {-1, 0, -1}, {4, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findModeIndex(c.driver, c.mode), c.index) << c.driver << "/" << c.mode;
}

TEST(VideoModeTable, AvailabilityFollowsTheAdapter) {
  struct Case { int detected; const char* flags; };  // one character per entry
  const Case cases[] = {
      {1, "11000000000"},
      {2, "11000110000"},
      {3, "11111000000"},
      {9, "11111111111"},
      {0, "00000000000"},
      {-2, "00000000000"},
      {4, "00000000000"},   // EGA with 64 KB is corrected to CGA before this point
  };
  for (const Case& c : cases) {
    setModeAvailability(9);
    setModeAvailability(c.detected);
    for (int i = 0; i < VideoModeCount; ++i)
      EXPECT_EQ(VideoModeTable[i].available, c.flags[i] == '1') << "adapter " << c.detected << " entry " << i;
  }
}

TEST(ColourRoles, SetsMatchTheirColourCount) {
  for (int set = 0; set < 4; ++set)
    for (int role = 0; role < ColourRoleCount; ++role)
      EXPECT_LE(ColourRoleSets[set][role], MaxColourOfSet[set]) << "set " << set << " role " << role;
  std::set<int> twoColour(std::begin(ColourRoleSets[Roles2Colour]), std::end(ColourRoleSets[Roles2Colour]));
  EXPECT_EQ(twoColour, (std::set<int>{0, 1}));
  // In 256 colours the program's sixteen colours live at 240-255.
  for (int role = 0; role < ColourRoleCount; ++role)
    EXPECT_EQ(ColourRoleSets[Roles256Colour][role], ColourRoleSets[Roles16Colour][role] + 240) << role;
}

TEST(ColourRoles, EverySetHoldsTheColourOfEachRole) {
  for (int set = 0; set < 4; ++set)
    for (int role = 0; role < ColourRoleCount; ++role)
      EXPECT_EQ(ColourRoleSets[set][role], rolecolours::Table[role][set]) << "set " << set << " role " << role;
}

}  // namespace
