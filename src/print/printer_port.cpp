// The engine's printer port: choosing the device, the status check before a
// page, byte output through the BIOS, and the placement of a page for printing.
#include "platform/ports/ports.h"
#include "print/page_printers.h"
#include "print/page_state.h"

void setPrinterPort(uint16_t deviceCode) {
  switch (deviceCode) {
    case DeviceNone: page.portKind = 0; page.portNumber = 0; break;
    case DeviceLpt1: case DeviceLpt2: case DeviceLpt3:
      page.portKind = 1;
      page.portNumber = static_cast<uint16_t>(deviceCode - DeviceLpt1);
      break;
    case DeviceCom1: case DeviceCom2:
      page.portKind = 2;
      page.portNumber = static_cast<uint16_t>(deviceCode - DeviceCom1);
      break;
    default: page.errorCode = PgInvalidSetting; break;
  }
}

void setAbortCheck(AbortCheck check) { page.abortCheck = check; }

int16_t checkPrinterStatus() {
  if (page.portKind != 1) return 0;
  uint8_t status = biosPrinterStatus(page.portNumber);
  int16_t error = PrinterGraphicsOk;
  if (status & LptOutOfPaper) error = PgPrinterOutOfPaper;
  else if (!(status & LptSelected)) error = PgPrinterOffline;
  else if (status & LptIoError) error = PgPrinterNotResponding;
  else if (!(status & LptNotBusy)) error = PgPrinterBusy;
  if (error == PrinterGraphicsOk) return 0;
  page.errorCode = error;
  return -1;
}

void sendToPrinter(const uint8_t* bytes, size_t count) {
  // Every byte goes out whatever the one before it met; a byte the device did
  // not take only marks the page, which then ends with "Printer not responding.".
  uint8_t failed = 0;
  if (page.portKind == 1) {
    failed = biosPrinterPrintBytes(page.portNumber, bytes, count) & LptTimeOut;
  } else if (page.portKind == 2) {
    for (size_t i = 0; i < count; ++i) failed |= biosSerialSend(page.portNumber, bytes[i]) & ComTimeOut;
  }
  if (failed) page.bytesLost = true;
}

void printPage(bool eject) {
  if (!page.isOpen) {
    page.errorCode = PgNotInitialized;   // nothing was printed, so say so
    return;
  }
  // Centred on the sheet by the page's physical size, so a landscape page by its turned size.
  page.posX = (page.paperWidth - page.widthInches) / 2;
  page.posY = (page.paperHeight - page.heightInches) / 2;
  page.ejectPage = eject;
  page.bytesLost = false;
  const PagePrinter* printer = pagePrinterFor(page.printerCode);
  if (printer) printer->print(*printer);
  // A page whose bytes the device refused did not print: report it now rather
  // than as a success, and let the next page try the device afresh.
  if (page.portKind != 0 && portTakeWriteFailure(page.portKind == 2, page.portNumber)) page.bytesLost = true;
  portsFlush();
  if (page.bytesLost) page.errorCode = PgPrinterNotResponding;
}
