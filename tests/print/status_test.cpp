// The engine's port: status bytes before a page, device choice and output.
#include "print_fixture.h"

namespace {

class PrinterPort : public PrintMachine {};

TEST_F(PrinterPort, StatusBytes) {
  const struct { int status; int16_t result; int16_t error; } cases[] = {
      {0x90, 0, 0},
      {0xD0, 0, 0},                                // acknowledge as well
      {0x10, -1, PgPrinterBusy},
      {0x30, -1, PgPrinterOutOfPaper},             // even though selected
      {0xB0, -1, PgPrinterOutOfPaper},
      {0x80, -1, PgPrinterOffline},
      {0x08, -1, PgPrinterOffline},                // not selected comes before the I/O error
      {0x98, -1, PgPrinterNotResponding},
      {0x18, -1, PgPrinterNotResponding},
  };
  for (const auto& c : cases) {
    config.lptStatus[0] = c.status;
    startDevices();
    EXPECT_EQ(checkPrinterStatus(), c.result) << std::hex << c.status;
    EXPECT_EQ(printerGraphicsResult(), c.error == 0 ? int16_t{PgNotInitialized} : c.error) << std::hex << c.status;
  }
}

TEST_F(PrinterPort, ADestinationThatCannotBeOpenedIsOffline) {
  ::setenv("VANTOLY_LPT1", (base / "missing" / "lpt1").c_str(), 1);
  startDevices();
  EXPECT_EQ(checkPrinterStatus(), -1);
  EXPECT_EQ(printerGraphicsResult(), PgPrinterOffline);
}

TEST_F(PrinterPort, APageThatFailsTheCheckSendsNothingAndStaysDrawn) {
  config.lptStatus[0] = 0x30;
  startDevices();
  open(0, 11, OrientationPortrait, MemoryConventional, 1.0, 1.0);
  putDot(3, 3, 1);
  printPage(true);
  EXPECT_EQ(printerGraphicsResult(), PgPrinterOutOfPaper);
  EXPECT_TRUE(printed().empty());
  EXPECT_EQ(readPageByte(3, 3), 0x10);
}

TEST_F(PrinterPort, DeviceChoice) {
  const uint8_t abc[] = {'A', 'B', 'C'};
  sendToPrinter(abc, 3);   // LPT1 from start-up
  setPrinterPort(DeviceCom1);
  sendToPrinter(abc, 2);
  EXPECT_EQ(checkPrinterStatus(), 0);   // serial ports are not asked
  setPrinterPort(DeviceNone);
  sendToPrinter(abc, 3);
  setPrinterPort(5);
  EXPECT_EQ(printerGraphicsResult(), PgInvalidSetting);
  sendToPrinter(abc, 3);   // still no device
  for (uint16_t bad : {4, 10, 13, 0xFFFF}) {
    setPrinterPort(bad);
    EXPECT_EQ(printerGraphicsResult(), PgInvalidSetting) << bad;
  }
  setPrinterPort(DeviceLpt1);
  sendToPrinter(abc + 2, 1);
  EXPECT_EQ(printed(), text("ABCC"));
  EXPECT_EQ(readFile(com1), text("AB"));
}

// /dev/full opens but refuses every byte: a page sent there did not print and
// says so at its end, whether the loss came in mid-page or in the last block;
// the next page tries the device again.
TEST_F(PrinterPort, APageTheDeviceRefusesEndsWithAnError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const struct { const char* what; uint16_t device; double inches; } cases[] = {
      {"parallel, refused in mid-page", DeviceLpt1, 1.0},
      {"parallel, refused in the last block", DeviceLpt1, 0.1},
      {"serial, refused in mid-page", DeviceCom1, 1.0},
      {"serial, refused in the last block", DeviceCom1, 0.1},
  };
  ::setenv("VANTOLY_LPT1", "/dev/full", 1);
  ::setenv("VANTOLY_COM1", "/dev/full", 1);
  startDevices();
  for (const auto& c : cases) {
    setPrinterPort(c.device);
    open(100, 20, OrientationPortrait, MemoryExpanded, c.inches, c.inches);
    for (int pass = 0; pass < 2; ++pass) {
      printPage(true);
      EXPECT_EQ(printerGraphicsResult(), PgPrinterNotResponding) << c.what << ", page " << pass + 1;
    }
    EXPECT_EQ(checkPrinterStatus(), 0) << c.what;   // reported with the page, not again
    closePage();
  }
  // A status forced to ready over a destination that cannot be opened.
  ::setenv("VANTOLY_LPT1", (base / "missing" / "lpt1").c_str(), 1);
  config.lptStatus[0] = 0x90;
  startDevices();
  open(100, 20, OrientationPortrait, MemoryExpanded, 0.1, 0.1);
  printPage(true);
  EXPECT_EQ(printerGraphicsResult(), PgPrinterNotResponding);
  closePage();
  config.lptStatus[0] = -1;
  // The same pages to a device that takes them end without an error.
  ::setenv("VANTOLY_LPT1", lpt1.c_str(), 1);
  startDevices();
  open(100, 20, OrientationPortrait, MemoryExpanded, 1.0, 1.0);
  printPage(true);
  EXPECT_EQ(printerGraphicsResult(), 0);
  EXPECT_FALSE(printed().empty());
}

TEST_F(PrinterPort, NoDeviceSkipsTheCheck) {
  config.lptStatus[0] = 0x30;
  startDevices();
  setPrinterPort(DeviceNone);
  EXPECT_EQ(checkPrinterStatus(), 0);
}

}  // namespace
