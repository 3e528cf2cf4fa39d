// The printer graphics engine: a one-bit page image of a printed page, drawn
// in portrait or landscape, kept in conventional cells or expanded memory, and
// sent to the printer in its family's command set.
#pragma once
#include <cstddef>
#include <cstdint>

enum : int16_t {
  PrinterGraphicsOk = 0, PgNotInitialized = -1, PgUnknownPrinter = -2, PgInvalidResolution = -3,
  PgBadOrientation = -4, PgBadMemoryKind = -5, PgNoMemoryForPointers = -6,
  PgNoMemoryForCell = -7, PgNoEmsManager = -8, PgTooLittleTotalEms = -9,
  PgTooLittleFreeEms = -10, PgEmsError = -11, PgInvalidSetting = -12,
  PgPrinterNotResponding = -14, PgPrinterOffline = -15, PgPrinterOutOfPaper = -16,
  PgImageTooLarge = -21, PgPrinterBusy = -23,
};

enum : uint16_t { OrientationPortrait = 0, OrientationLandscape = 1 };
enum : uint16_t { MemoryConventional = 0, MemoryExpanded = 1 };
enum : uint16_t { WriteCopy = 0, WriteXor = 1, WriteOr = 2, WriteAnd = 3, WriteInvertedCopy = 4 };
// setPrinterPort device codes.
enum : uint16_t { DeviceNone = 0, DeviceLpt1 = 1, DeviceLpt2 = 2, DeviceLpt3 = 3,
                  DeviceCom1 = 11, DeviceCom2 = 12 };

using AbortCheck = bool (*)();

// Start-up: no page, error -1, LPT1, no abort check; installs the exit hook
// that closes an open page however the program ends.
void initPrinterGraphics();

void openPage(uint16_t printerCode, uint16_t resolutionCode, uint16_t orientation,
              uint16_t memoryKind, double widthInches, double heightInches);
void closePage();
void clearPage();

int16_t printerGraphicsResult();          // returns the error code and clears it
const char* printerErrorText(int16_t code);

uint16_t pageMaxX();
uint16_t pageMaxY();
uint32_t pageImageSize();
void setSourcePlanes(uint16_t maxColour);

void putDot(int16_t x, int16_t y, int16_t colour);
// bitmap: 16-bit width - 1, 16-bit height - 1, then the rows (sourcePlanes x ceil(width / 8) bytes each);
// only plane 0 of a row is drawn, and bits after its last pixel are ignored. A bitmap that would
// run past the right edge is not drawn; rows below the bottom edge are dropped. On a landscape
// page the bitmap turns with the page: each of its dots lands where putDot would put that dot.
void putBitmap(int16_t x, int16_t y, const uint8_t* bitmap, uint16_t writeMode);
uint8_t readPageByte(uint16_t px, uint16_t py);

void setPrinterPort(uint16_t deviceCode);
void setAbortCheck(AbortCheck check);
int16_t checkPrinterStatus();             // 0 ready, -1 with the error code set
void sendToPrinter(const uint8_t* bytes, size_t count);
void printPage(bool eject);
uint16_t bandTotal();
