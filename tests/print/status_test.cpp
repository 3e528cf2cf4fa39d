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

// A printer that fails in mid-page shows at the next page's check.
TEST_F(PrinterPort, AFailedPageShowsAtTheNextCheck) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ::setenv("VANTOLY_LPT1", "/dev/full", 1);
  startDevices();
  open(100, 20, OrientationPortrait, MemoryConventional, 1.0, 1.0);
  printPage(true);
  EXPECT_EQ(printerGraphicsResult(), 0);   // bytes are sent unchecked
  EXPECT_EQ(checkPrinterStatus(), -1);
  EXPECT_EQ(printerGraphicsResult(), PgPrinterNotResponding);
}

TEST_F(PrinterPort, NoDeviceSkipsTheCheck) {
  config.lptStatus[0] = 0x30;
  startDevices();
  setPrinterPort(DeviceNone);
  EXPECT_EQ(checkPrinterStatus(), 0);
}

}  // namespace
