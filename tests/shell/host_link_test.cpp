// The link with the host menu shell: when it counts as present, the block's
// first initialisation, and its video and mouse preferences against the switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host_shell_fixture.h"
#include "screen/video_modes.h"
#include "shell/host_link.h"
#include "shell/switches.h"

namespace {

// Builds the eight bytes that follow the signature. The parameters are named after their offsets;
// offsets 0, 1, 5 and 7 hold distinct fixed values, so a stray write to them shows when the file
// is compared.
std::string block(uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b6) {
  return std::string{0x11, 0x22, static_cast<char>(b2), static_cast<char>(b3), static_cast<char>(b4), 0x33,
                     static_cast<char>(b6), 0x44};
}

class HostLink : public HostShellFile {
 protected:
  // The command line is shared state. It is emptied so that the switches of one test do not reach
  // the next.
  void TearDown() override {
    setCommandLine(0, nullptr);
    HostShellFile::TearDown();
  }
};

TEST_F(HostLink, AbsentWithoutVectorOrWithAnotherSignature) {
  char error[8] = {};
  ASSERT_TRUE(hostShellStart(nullptr, error, sizeof error));
  EXPECT_FALSE(hostPresent()) << "nil vector";
  // 0xCF is the IRET instruction, a handler that returns at once. The array is static because the
  // vector goes on pointing to it after the test.
  static const uint8_t iret[32] = {0xCF};
  dosSetVector(0x60, iret);
  EXPECT_FALSE(hostPresent()) << "a vector with nothing behind it";
  // The first two differ from the real signature only in letter case, so the comparison has to be
  // exact.
  for (const char* signature : {"TfdeySeM", "tfdeysem", "OtherSig"}) {
    // The mouse bit 0x04 is set on purpose: a refusal below then comes from the signature and not
    // from a clear bit.
    const std::string bytes = signature + block(0, 9, 9, 0x04);
    startHost(bytes);
    EXPECT_FALSE(hostPresent()) << signature;
    EXPECT_EQ(hostVideoPreference(), 0) << signature;
    EXPECT_FALSE(hostMouseAllowed()) << signature;
    hostShellStop();
    EXPECT_EQ(readHostFile(file), bytes) << signature << ": another's block is not touched";
  }
}

// The first call initialises the block; later calls and an initialised block change nothing.
TEST_F(HostLink, FirstInitialisationOfTheBlock) {
  // Bit 0x10 of byte 6 marks an initialised block. In the first row 0x04 becomes 0x14, byte 2 goes
  // from 0 to 0xA0, byte 3 to 0 and byte 4 to 4. A nonzero byte 2 is kept, and with the bit
  // already set nothing changes.
  const struct { const char* what; std::string before, after; } cases[] = {
      {"fresh block", block(0, 9, 9, 0x04), block(0xA0, 0, 4, 0x14)},
      {"preference kept", block(0x03, 9, 9, 0x00), block(0x03, 0, 4, 0x10)},
      {"initialised before", block(0, 9, 9, 0x10), block(0, 9, 9, 0x10)},
  };
  for (const auto& c : cases) {
    startHost("TfdeySem" + c.before);
    ASSERT_TRUE(hostPresent()) << c.what;
    ASSERT_TRUE(hostPresent()) << c.what << ": the call at exit";
    hostShellStop();
    EXPECT_EQ(readHostFile(file), "TfdeySem" + c.after) << c.what;
  }
}

TEST_F(HostLink, MouseBitOfTheBlock) {
  // 0xFB has every bit but 0x04, so no other bit may stand in for it.
  for (uint8_t b6 : {0x00, 0x04, 0x10, 0x14, 0xFB, 0xFF}) {
    startHost("TfdeySem" + block(1, 0, 0, b6));
    ASSERT_TRUE(hostPresent());
    EXPECT_EQ(hostMouseAllowed(), (b6 & 0x04) != 0) << int(b6);
    hostShellStop();
  }
}

// The preference stands for a switch and comes after the switches.
TEST_F(HostLink, VideoPreferenceAgainstTheSwitches) {
  const struct {
    // The low four bits carry the preference: 0xA1 acts like 0x01. A value that names no mode,
    // such as 0x05, leaves the mode of the switch in place.
    uint8_t byte2;
    int detected;
    std::vector<const char*> params;
    int expected;   // mode table entry
  } cases[] = {
      {0xA1, 9, {}, ModeMcgaHigh},          {0x01, 2, {}, ModeMcgaHigh}, {0x01, 3, {"/V"}, ModeCgaHigh},
      {0x02, 9, {"/V"}, ModeCgaMed},        {0xF3, 9, {}, ModeEgaHigh},  {0x04, 3, {"/C"}, ModeVgaHigh},
      {0xA0, 9, {"/EM"}, ModeEgaMed},       {0x05, 9, {"/C"}, ModeCgaMed}, {0x0F, 9, {}, ModeVgaHigh},
  };
  for (const auto& c : cases) {
    startHost("TfdeySem" + block(c.byte2, 0, 4, 0x14));
    ASSERT_TRUE(hostPresent());
    // Entry 0 is the program name, as in a real command line, so the switches begin at entry 1.
    std::vector<char*> argv = {const_cast<char*>("VANTOLY.EXE")};
    for (const char* p : c.params) argv.push_back(const_cast<char*>(p));
    setCommandLine(static_cast<int>(argv.size()), argv.data());
    // Both functions change these in place. The order matters: with 0x04 the preference replaces
    // the mode /C chose and gives VGAHigh.
    int driver = VideoModeTable[ModeVgaHigh].driver, mode = VideoModeTable[ModeVgaHigh].mode;
    applyModeSwitches(c.detected, driver, mode);
    applyHostVideoPreference(c.detected, driver, mode);
    EXPECT_EQ(driver, VideoModeTable[c.expected].driver) << int(c.byte2) << " on " << c.detected;
    EXPECT_EQ(mode, VideoModeTable[c.expected].mode) << int(c.byte2) << " on " << c.detected;
    hostShellStop();
  }
}

}  // namespace
