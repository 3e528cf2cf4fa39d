// Printer and serial ports: bytes are gathered per port and written to the
// port's host destination in blocks; status requests, DOS device writes, page
// ends and program exit write out what is gathered.
#include "platform/ports/ports.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/host/host_write.h"
#include "platform/machine/machine.h"

namespace {

constexpr size_t PortBufferSize = 8192;

struct Port {
  char path[1024] = {};
  int fd = -1;
  int forcedStatus = -1;        // lptNstatus=HH, -1 when the destination decides
  bool writeFailed = false;     // the destination refused bytes since the last status request
  size_t used = 0;
  uint8_t buffer[PortBufferSize] = {};
};

Port printers[LptCount];
Port serials[ComCount];
bool exitHookInstalled = false;

void setDestination(Port& port, const char* envName, const char* fileName, const char* startDir) {
  const char* named = std::getenv(envName);
  if (named && *named)
    std::snprintf(port.path, sizeof port.path, "%s", named);
  else
    std::snprintf(port.path, sizeof port.path, "%s/%s", startDir, fileName);
}

bool openPort(Port& port) {
  if (port.fd >= 0) return true;
  // A printer that is unplugged has no device node: the port is off line then,
  // rather than a plain file appearing among the devices.
  const int create = std::strncmp(port.path, "/dev/", 5) == 0 ? 0 : O_CREAT;
  do {
    port.fd = ::open(port.path, O_WRONLY | O_APPEND | create | O_CLOEXEC, 0644);
  } while (port.fd < 0 && errno == EINTR);
  return port.fd >= 0;
}

void closePort(Port& port) {
  if (port.fd >= 0) ::close(port.fd);
  port.fd = -1;
}

// A destination that refuses bytes (a full disk, a printer device gone) is
// closed and reports an I/O error (18h) to the next status request; until then
// the port takes no more bytes. What could not be written is dropped.
bool flushPort(Port& port) {
  bool ok = port.used == 0 || (port.fd >= 0 && hostWriteAll(port.fd, port.buffer, port.used) == port.used);
  if (!ok && port.fd >= 0) {
    closePort(port);
    port.writeFailed = true;
  }
  port.used = 0;
  return ok;
}

bool statusReady(uint8_t status) {
  return !(status & LptOutOfPaper) && (status & LptSelected) && !(status & LptIoError) &&
         (status & LptNotBusy);
}

uint8_t printerStatus(Port& port) {
  if (port.forcedStatus >= 0) return static_cast<uint8_t>(port.forcedStatus);
  if (port.writeFailed) return LptSelected | LptIoError;
  if (!openPort(port)) return LptIoError;
  return LptReady;
}

bool validPrinter(int port) { return port >= 0 && port < LptCount; }

uint16_t deviceWrite(int index, const uint8_t* data, uint16_t count, uint16_t& done) {
  done = 0;
  Port& port = printers[index];
  flushPort(port);
  uint8_t status = printerStatus(port);
  port.writeFailed = false;
  if (!statusReady(status)) return (status & LptOutOfPaper) ? DosOutOfPaper : DosWriteFault;
  if (!openPort(port)) return DosWriteFault;   // forced ready, but nowhere to write
  bool written = true;
  for (uint16_t i = 0; i < count && written; ++i) {
    if (port.used == PortBufferSize) written = flushPort(port);
    port.buffer[port.used++] = data[i];
  }
  written = flushPort(port) && written;
  if (!written) {
    port.writeFailed = false;   // the caller hears of it now
    port.used = 0;
    return DosWriteFault;
  }
  done = count;
  return DosOk;
}

uint16_t writeLpt1(const uint8_t* d, uint16_t c, uint16_t& n) { return deviceWrite(0, d, c, n); }
uint16_t writeLpt2(const uint8_t* d, uint16_t c, uint16_t& n) { return deviceWrite(1, d, c, n); }
uint16_t writeLpt3(const uint8_t* d, uint16_t c, uint16_t& n) { return deviceWrite(2, d, c, n); }

const DosDevice PrinterDevices[] = {
    {"LPT1", writeLpt1}, {"LPT2", writeLpt2}, {"LPT3", writeLpt3}, {"PRN", writeLpt1},
};

void stopAtExit() { portsStop(); }

}  // namespace

void portsStart(const MachineConfig& config) {
  portsStop();
  char startDir[900] = ".";
  if (!::getcwd(startDir, sizeof startDir)) std::snprintf(startDir, sizeof startDir, ".");
  static const char* const LptEnv[LptCount] = {"VANTOLY_LPT1", "VANTOLY_LPT2", "VANTOLY_LPT3"};
  static const char* const LptFile[LptCount] = {"LPT1.PRN", "LPT2.PRN", "LPT3.PRN"};
  static const char* const ComEnv[ComCount] = {"VANTOLY_COM1", "VANTOLY_COM2"};
  static const char* const ComFile[ComCount] = {"COM1.PRN", "COM2.PRN"};
  for (int i = 0; i < LptCount; ++i) {
    setDestination(printers[i], LptEnv[i], LptFile[i], startDir);
    int forced = config.lptStatus[i];
    printers[i].forcedStatus = (forced >= 0 && forced <= 0xFF) ? forced : -1;
  }
  for (int i = 0; i < ComCount; ++i) setDestination(serials[i], ComEnv[i], ComFile[i], startDir);
  // The DOS layer forgets its devices when it starts, so they are registered every time.
  for (const DosDevice& device : PrinterDevices) dosRegisterDevice(&device);
  if (!exitHookInstalled) {
    std::atexit(stopAtExit);
    exitHookInstalled = true;
  }
}

void portsFlush() {
  for (Port& port : printers) flushPort(port);
  for (Port& port : serials) flushPort(port);
}

void portsStop() {
  portsFlush();
  for (Port& port : printers) closePort(port);
  for (Port& port : serials) closePort(port);
}

uint8_t biosPrinterStatus(int port) {
  if (!validPrinter(port)) return LptIoError | LptTimeOut;
  Port& p = printers[port];
  flushPort(p);
  uint8_t status = printerStatus(p);
  p.writeFailed = false;   // reported once; the next request tries the destination again
  return status;
}

uint8_t biosPrinterPrint(int port, uint8_t byte) {
  if (!validPrinter(port)) return LptIoError | LptTimeOut;
  Port& p = printers[port];
  if (p.forcedStatus < 0 && p.fd >= 0 && p.used < PortBufferSize) {
    p.buffer[p.used++] = byte;   // the common case: one store per byte
    return LptReady;
  }
  uint8_t status = printerStatus(p);
  if (!statusReady(status)) return status | LptTimeOut;
  if (p.used == PortBufferSize) flushPort(p);
  // Forced ready, but nowhere to write: the byte is not taken, and the answer says so.
  if (!openPort(p)) return static_cast<uint8_t>(status | LptTimeOut);
  p.buffer[p.used++] = byte;
  return status;
}

uint8_t biosPrinterPrintBytes(int port, const uint8_t* bytes, size_t count) {
  uint8_t status = 0;
  size_t i = 0;
  while (i < count) {
    // A ready destination with room takes a whole run at once, as byte by
    // byte it would take each; anything else goes the one-byte way.
    if (validPrinter(port)) {
      Port& p = printers[port];
      if (p.forcedStatus < 0 && p.fd >= 0 && p.used < PortBufferSize) {
        const size_t n = std::min(count - i, PortBufferSize - p.used);
        std::memcpy(p.buffer + p.used, bytes + i, n);
        p.used += n;
        i += n;
        status |= LptReady;
        continue;
      }
    }
    status |= biosPrinterPrint(port, bytes[i++]);
  }
  return status;
}

uint8_t biosSerialSend(int port, uint8_t byte) {
  if (port < 0 || port >= ComCount) return ComTimeOut;
  Port& p = serials[port];
  if (p.used == PortBufferSize && !flushPort(p)) return ComTimeOut;
  p.writeFailed = false;   // a serial line has no status to report it in: try again
  if (!openPort(p)) return ComTimeOut;
  p.buffer[p.used++] = byte;
  return ComSent;
}

bool portTakeWriteFailure(bool serial, int port) {
  Port* p = nullptr;
  if (serial && port >= 0 && port < ComCount) p = &serials[port];
  if (!serial && validPrinter(port)) p = &printers[port];
  if (!p) return false;
  flushPort(*p);
  bool failed = p->writeFailed;
  p->writeFailed = false;
  return failed;
}

const char* portDestination(bool serial, int port) {
  if (serial) return (port >= 0 && port < ComCount) ? serials[port].path : "";
  return validPrinter(port) ? printers[port].path : "";
}
