// Start-up of the modules: the printer device that help printing writes to is
// open in raw mode once the modules are up, whatever state the printer is in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "platform/ports/ports.h"
#include "scratch_dir.h"
#include "help/help_print.h"
#include "shell/startup_modules.h"

namespace {

class StartupModules : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = makeScratchDir("startup");
    ASSERT_FALSE(dir.empty());
    ::setenv("VANTOLY_DRIVES", ("C=" + dir.string()).c_str(), 1);
  }
  void TearDown() override {
    if (printerDeviceHandle >= 0) dosClose(printerDeviceHandle);
    printerDeviceHandle = -1;
    ::unsetenv("VANTOLY_LPT1");
    ::unsetenv("VANTOLY_MACHINE");
    ::unsetenv("VANTOLY_DRIVES");
    machineStart();
    removeScratchDir(dir);
  }
};

TEST_F(StartupModules, PrinterDeviceIsOpenInRawMode) {
  // Tab, Ctrl-Z and a zero byte must reach the printer as they are.
  const std::string line("a\tb\x1A\0c\r\n", 8);
  const struct { const char* what; const char* machine; bool reachable; uint16_t writeResult; } cases[] = {
      {"ready", "", true, DosOk},
      {"out of paper", "lpt1status=30", true, DosOutOfPaper},
      {"destination missing", "", false, DosWriteFault},
  };
  for (const auto& c : cases) {
    const std::filesystem::path out = c.reachable ? dir / "lpt1" : dir / "missing" / "lpt1";
    std::filesystem::remove(dir / "lpt1");
    ::setenv("VANTOLY_LPT1", out.c_str(), 1);
    ::setenv("VANTOLY_MACHINE", c.machine, 1);
    ASSERT_TRUE(machineStart()) << c.what;
    initModules();
    // The handle is there even when the printer is not: help printing then
    // hears the DOS error of its write instead of finding no device.
    ASSERT_GE(printerDeviceHandle, 0) << c.what;
    uint16_t info = 0;
    ASSERT_EQ(dosGetDeviceInfo(printerDeviceHandle, info), DosOk) << c.what;
    EXPECT_EQ(info & 0xA0, 0xA0) << c.what << ": a device, in raw mode";
    uint16_t done = 0;
    EXPECT_EQ(dosWrite(printerDeviceHandle, line.data(), static_cast<uint16_t>(line.size()), done),
              c.writeResult) << c.what;
    EXPECT_EQ(readHostFile(dir / "lpt1"), c.writeResult == DosOk ? line : std::string()) << c.what;
    dosClose(printerDeviceHandle);
    printerDeviceHandle = -1;
    takeResultCode();
  }
}

}  // namespace
