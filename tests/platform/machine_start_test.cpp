// Tests of the machine start: settings from the environment reach every device, and bad ones stop the start.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/video/adapter.h"
#include "scratch_dir.h"

namespace {

// Starts the whole machine from VANTOLY_MACHINE and VANTOLY_DRIVES and then asks the heap, video,
// mouse and DOS modules what they received. The helper start sets both variables, runs
// machineStart and returns its stderr output. The machine and the environment are shared by the
// whole process, so TearDown unsets the variables before it starts the machine again, and only
// then removes the scratch directory that served as a drive.
class MachineStart : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = makeScratchDir("machine");
    // A fatal failure here makes GoogleTest skip the test body, so no drive is set up on an empty
    // path.
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    ::unsetenv("VANTOLY_MACHINE");
    ::unsetenv("VANTOLY_DRIVES");
    machineStart();   // leave the ordinary machine behind for other tests
    removeScratchDir(dir);
  }
  static bool start(const char* machine, const std::string& drives, std::string& messages) {
    ::setenv("VANTOLY_MACHINE", machine, 1);
    ::setenv("VANTOLY_DRIVES", drives.c_str(), 1);
    ::testing::internal::CaptureStderr();
    bool ok = machineStart();
    messages = ::testing::internal::GetCapturedStderr();
    return ok;
  }
};

TEST_F(MachineStart, SettingsReachTheDevices) {
  std::string messages;
  ASSERT_TRUE(start("adapter=ega,mouse=no,memory=256,egaswitch=6", "D=" + dir.string(), messages)) << messages;
  EXPECT_EQ(messages, "");
  EXPECT_EQ(heapSize(), 256u * 1024);
  EXPECT_EQ(adapterKind(), AdapterKind::Ega);
  EXPECT_EQ(videoConfig().displayCombination, -1);
  EXPECT_EQ(videoConfig().egaSwitch, 6);
  EXPECT_FALSE(mouseInstalled());
  EXPECT_EQ(dosGetVector(0x33), nullptr);
  // Drives count from A as 0, so D is 3. Drive C, number 2, must be absent because the drive list
  // names D alone.
  EXPECT_EQ(dosGetDrive(), 3);
  EXPECT_FALSE(dosDriveExists(2));
  EXPECT_EQ(machineConfig().memoryKb, 256u);

  // The second start runs on a machine already set up, so each device has to drop its earlier
  // settings: the heap grows from 256 KB to 16384 KB, and the mouse and drive C appear.
  ASSERT_TRUE(start("", "", messages)) << messages;   // the defaults
  EXPECT_EQ(heapSize(), 16384u * 1024);
  EXPECT_EQ(adapterKind(), AdapterKind::Vga);
  EXPECT_EQ(videoConfig().displayCombination, 0x08);
  EXPECT_TRUE(mouseInstalled());
  EXPECT_TRUE(dosDriveExists(2));
}

TEST_F(MachineStart, BadSettingsStopTheStartWithAMessage) {
  struct Case {
    const char* machine;
    std::string drives;
    const char* message;
  };
  // Each row spoils one variable only, so the name expected in the message shows which of them was
  // refused. "C:/" fails for want of the equals sign.
  const Case cases[] = {
      {"adapter=herc", "C=/", "VANTOLY_MACHINE"},
      {"memory=lots", "C=/", "memory"},
      {"", "C=" + (dir / "missing").string(), "VANTOLY_DRIVES"},
      {"", "C:/", "VANTOLY_DRIVES"},
  };
  for (const Case& c : cases) {
    std::string messages;
    EXPECT_FALSE(start(c.machine, c.drives, messages)) << c.machine << " " << c.drives;
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    EXPECT_EQ(messages.back(), '\n');
  }
}

}  // namespace
