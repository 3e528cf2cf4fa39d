// The printer (BIOS 17h) and serial (BIOS 14h) ports of the emulated PC, each
// writing to a host destination: a file that is appended to, or a device.
#pragma once
#include <cstddef>
#include <cstdint>

struct MachineConfig;

// Printer status byte (BIOS 17h):
//   bit 7 not busy, 6 acknowledge, 5 out of paper, 4 selected, 3 I/O error, 0 time-out.
enum : uint8_t {
  LptNotBusy = 0x80, LptAcknowledge = 0x40, LptOutOfPaper = 0x20, LptSelected = 0x10,
  LptIoError = 0x08, LptTimeOut = 0x01,
  LptReady = LptNotBusy | LptSelected,   // 90h
};
// Serial line status (BIOS 14h, AH): transmitter empty when sent, time-out on failure.
enum : uint8_t { ComSent = 0x60, ComTimeOut = 0x80 };

constexpr int LptCount = 3;
constexpr int ComCount = 2;

// Destinations: VANTOLY_LPT1..3 and VANTOLY_COM1..2 name a host file or device;
// unset, LPTn.PRN / COMn.PRN in the host directory the program started in.
// lptNstatus=HH machine keys force a printer's status byte. Registers the DOS
// devices LPT1-LPT3 and PRN. Nothing is opened until the first status request
// or byte. Safe to call again (closes what the previous call opened).
void portsStart(const MachineConfig& config);
// Flushes and closes every destination.
void portsStop();
// Writes out buffered bytes of every port (the program calls it at page end).
void portsFlush();

// BIOS 17h function 2: the status byte of printer port 0..2 (flushes the port first).
uint8_t biosPrinterStatus(int port);
// BIOS 17h function 0: prints one byte; returns the status. A port that is not
// ready takes nothing and answers its status with the time-out bit set.
uint8_t biosPrinterPrint(int port, uint8_t byte);
// The same as biosPrinterPrint for each byte in turn, with the statuses of
// all the bytes ORed together: a page printer's run of bytes in one call.
uint8_t biosPrinterPrintBytes(int port, const uint8_t* bytes, size_t count);
// BIOS 14h function 1: sends one byte on serial port 0..1; returns the line status.
uint8_t biosSerialSend(int port, uint8_t byte);

// Writes out what the port has gathered and tells whether its destination
// refused bytes since its status was last asked or this was last called; the
// next status request then tries the destination again.
bool portTakeWriteFailure(bool serial, int port);

// Host path a port writes to (tests).
const char* portDestination(bool serial, int port);
