// Printer and serial ports: host destinations, status bytes, bytes that a
// port not ready refuses, and the DOS printer devices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"
#include "platform/ports/ports.h"
#include "scratch_dir.h"

namespace {

class Ports : public ::testing::Test {
 protected:
  std::filesystem::path base;
  std::filesystem::path startDir;
  MachineConfig config;

  void SetUp() override {
    base = makeScratchDir("ports");
    ASSERT_FALSE(base.empty());
    startDir = std::filesystem::current_path();
    char error[256] = {};
    std::string map = "C=" + base.string();
    ASSERT_TRUE(dosInit(map.c_str(), error, sizeof error)) << error;
    for (const char* name : {"VANTOLY_LPT1", "VANTOLY_LPT2", "VANTOLY_LPT3", "VANTOLY_COM1", "VANTOLY_COM2"})
      ::unsetenv(name);
  }
  void TearDown() override {
    portsStop();
    dosShutdown();
    std::filesystem::current_path(startDir);
    for (const char* name : {"VANTOLY_LPT1", "VANTOLY_LPT2", "VANTOLY_COM2"}) ::unsetenv(name);
    removeScratchDir(base);
  }
  static std::string read(const std::filesystem::path& path) {
    portsFlush();
    return readHostFile(path);
  }
  static void print(int port, const std::string& s) {
    for (char c : s) biosPrinterPrint(port, static_cast<uint8_t>(c));
  }
};

TEST_F(Ports, UnsetPortsWriteBesideTheStartDirectory) {
  std::filesystem::current_path(base);
  portsStart(config);
  std::filesystem::current_path(startDir);   // where the program goes later does not matter
  EXPECT_EQ(std::filesystem::path(portDestination(false, 1)), base / "LPT2.PRN");
  EXPECT_EQ(std::filesystem::path(portDestination(true, 1)), base / "COM2.PRN");
  EXPECT_FALSE(std::filesystem::exists(base / "LPT2.PRN"));   // nothing is made before it is used
  print(1, "hello");
  EXPECT_EQ(read(base / "LPT2.PRN"), "hello");
}

TEST_F(Ports, DestinationsAreAppendedTo) {
  std::ofstream(base / "printer") << "kept;";
  ::setenv("VANTOLY_LPT1", (base / "printer").c_str(), 1);
  ::setenv("VANTOLY_COM2", (base / "serial").c_str(), 1);
  portsStart(config);
  EXPECT_EQ(biosPrinterStatus(0), LptReady);
  print(0, std::string("a\0b", 3));
  EXPECT_EQ(biosSerialSend(1, 'Z'), ComSent);
  portsStop();
  portsStart(config);
  print(0, "c");
  EXPECT_EQ(read(base / "printer"), std::string("kept;a\0bc", 9));
  EXPECT_EQ(read(base / "serial"), "Z");
  // A byte on a bad port number goes nowhere.
  EXPECT_EQ(biosPrinterPrint(3, 'x') & LptTimeOut, LptTimeOut);
  EXPECT_EQ(biosSerialSend(2, 'x'), ComTimeOut);
}

TEST_F(Ports, StatusAndRefusedBytes) {
  ::setenv("VANTOLY_LPT1", (base / "no-such-dir" / "lpt1").c_str(), 1);
  ::setenv("VANTOLY_LPT2", (base / "lpt2").c_str(), 1);
  config.lptStatus[1] = 0x30;
  portsStart(config);
  EXPECT_EQ(biosPrinterStatus(0), LptIoError);   // cannot be opened
  EXPECT_EQ(biosPrinterPrint(0, 'a'), LptIoError | LptTimeOut);
  EXPECT_EQ(biosPrinterStatus(1), 0x30);         // forced
  EXPECT_EQ(biosPrinterPrint(1, 'a'), 0x31);     // not taken
  EXPECT_FALSE(std::filesystem::exists(base / "lpt2"));
  config.lptStatus[1] = 0xD0;                     // forced, but ready
  portsStart(config);
  EXPECT_EQ(biosPrinterPrint(1, 'b'), 0xD0);
  EXPECT_EQ(read(base / "lpt2"), "b");
  config.lptStatus[0] = 0x90;                     // forced ready, with nowhere to write
  portsStart(config);
  EXPECT_EQ(biosPrinterStatus(0), 0x90);
  EXPECT_EQ(biosPrinterPrint(0, 'c'), 0x90 | LptTimeOut);
  EXPECT_EQ(biosPrinterStatus(5), LptIoError | LptTimeOut);
}

// An unplugged printer's device node is missing: the port is off line, and no file is
// made in its place, whatever rights the program has.
TEST_F(Ports, AMissingDeviceNodeIsOffLine) {
  const std::string node = "/dev/vantoly-unplugged-" + std::to_string(::getpid());
  ::setenv("VANTOLY_LPT2", node.c_str(), 1);
  ::setenv("VANTOLY_COM2", node.c_str(), 1);
  portsStart(config);
  EXPECT_EQ(biosPrinterStatus(1), LptIoError);
  EXPECT_EQ(biosSerialSend(1, 'x'), ComTimeOut);
  portsFlush();
  EXPECT_FALSE(std::filesystem::exists(node));
  std::error_code ignored;
  std::filesystem::remove(node, ignored);
}

TEST_F(Ports, LargeOutputArrivesWhole) {
  ::setenv("VANTOLY_LPT1", (base / "lpt1").c_str(), 1);
  portsStart(config);
  std::string all;
  for (int i = 0; i < 100000; ++i) all += static_cast<char>(i * 7);
  print(0, all);
  EXPECT_EQ(read(base / "lpt1"), all);
}

// What a DOS write to the printer device answers, by status byte.
TEST_F(Ports, DosPrinterDevice) {
  ::setenv("VANTOLY_LPT1", (base / "lpt1").c_str(), 1);
  const struct { const char* device; int status; uint16_t code; const char* written; } cases[] = {
      {"LPT1", -1, DosOk, "line\r\n"},
      {"PRN", -1, DosOk, "line\r\n"},
      {"LPT1", 0x90, DosOk, "line\r\n"},
      {"LPT1", 0x30, DosOutOfPaper, ""},
      {"LPT1", 0xB0, DosOutOfPaper, ""},
      {"LPT1", 0x10, DosWriteFault, ""},   // busy
      {"LPT1", 0x08, DosWriteFault, ""},   // off line
      {"LPT1", 0x98, DosWriteFault, ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(base / "lpt1");
    config.lptStatus[0] = c.status;
    portsStart(config);
    int handle = -1;
    ASSERT_EQ(dosOpen(c.device, OpenWrite, handle), DosOk) << c.device;
    uint16_t done = 99;
    EXPECT_EQ(dosWrite(handle, "line\r\n", 6, done), c.code) << c.device << " " << c.status;
    EXPECT_EQ(done, c.code == DosOk ? 6 : 0);
    dosClose(handle);
    takeResultCode();
    // A DOS write reaches the destination at once, without a flush.
    EXPECT_EQ(readHostFile(base / "lpt1"), c.written)
        << c.device << " " << c.status;
    portsStop();
  }
}

TEST_F(Ports, DosPrinterDeviceWithAnUnwritableDestination) {
  ::setenv("VANTOLY_LPT1", (base / "missing" / "lpt1").c_str(), 1);
  portsStart(config);
  int handle = -1;
  ASSERT_EQ(dosOpen("LPT1", OpenWrite, handle), DosOk);
  uint16_t done = 0;
  EXPECT_EQ(dosWrite(handle, "x", 1, done), DosWriteFault);
  dosClose(handle);
}

// /dev/full takes the open but refuses every byte, as a full disk does.
TEST_F(Ports, ADestinationThatRefusesBytes) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ::setenv("VANTOLY_LPT1", "/dev/full", 1);
  portsStart(config);
  EXPECT_EQ(biosPrinterStatus(0), LptReady);
  uint8_t last = 0;
  for (int i = 0; i < 20000; ++i) last = biosPrinterPrint(0, 'x');
  EXPECT_EQ(last, LptSelected | LptIoError | LptTimeOut);   // refused once the block failed
  EXPECT_EQ(biosPrinterStatus(0), LptSelected | LptIoError);
  EXPECT_EQ(biosPrinterStatus(0), LptReady);                // reported once, then tried again
  int handle = -1;
  ASSERT_EQ(dosOpen("LPT1", OpenWrite, handle), DosOk);
  uint16_t done = 99;
  EXPECT_EQ(dosWrite(handle, "line\r\n", 6, done), DosWriteFault);
  EXPECT_EQ(done, 0);
  dosClose(handle);
  takeResultCode();
}

}  // namespace
