// Reading and writing the settings trailer of the program file, and the
// configuration file that stands in for it.
//
// The program file is left alone unless it looks like one: "MZ" at its start,
// a page count, a last page of under 512 bytes and at least the image the
// header describes. Nothing is written into one that holds more than its image
// and a trailer: those bytes belong to something else (overlays, debugging
// data). Its date and time are put back after every write.
#include "shell/settings_trailer.h"

#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/user_config/user_config.h"
#include "ui/error_text.h"
#include "ui/printer_choice.h"

namespace {

constexpr uint16_t PageBytes = 512;

struct Range {
  int low, high, fallback;
};
constexpr Range OrientationRange = {0, 1, 0};
constexpr Range PrinterRange = {-1, 14, -1};
constexpr Range PortRange = {0, 4, 0};

int wordAt(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8)); }

void putWord(uint8_t* p, int value) {
  p[0] = static_cast<uint8_t>(value & 0xFF);
  p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

int inRange(int value, const Range& r) { return value >= r.low && value <= r.high ? value : r.fallback; }

// What went wrong with the program file, for the line on stderr.
struct Problem {
  uint16_t code = 0;           // DOS error code, 0 when the file itself is the problem
  const char* what = nullptr;  // otherwise why the file is not used
};

void report(const char* doing, const Problem& p) {
  const char* why = p.what ? p.what : errorTextOf(p.code);
  const char* hint = p.code == DosAccessDenied || p.code == DosWriteProtected
                         ? " (the file or its disk is read-only)" : "";
  std::fprintf(stderr, "vantoly: %s: settings not %s: %s%s\n", ProgramFileName, doing, why, hint);
}

// An open program file and where its trailer lies.
struct ProgramFile {
  int handle = -1;
  uint32_t size = 0;
  uint32_t trailer = 0;
};

bool readAt(int handle, uint32_t offset, uint8_t* out, uint16_t count, Problem& problem) {
  uint32_t position = 0;
  uint16_t done = 0;
  if ((problem.code = dosSeek(handle, offset, SeekSet, position)) != 0) return false;
  if ((problem.code = dosRead(handle, out, count, done)) != 0) return false;
  if (done != count) problem.what = "the file ends early";
  return done == count;
}

// Opens the file, checks its header and finds the trailer's place.
bool openProgramFile(uint8_t mode, ProgramFile& file, Problem& problem) {
  if ((problem.code = dosOpen(ProgramFileName, mode, file.handle)) != 0) return false;
  uint8_t header[6] = {};
  bool ok = (problem.code = dosFileSize(file.handle, file.size)) == 0 &&
            readAt(file.handle, 0, header, sizeof header, problem);
  if (ok) {
    uint16_t lastPage = static_cast<uint16_t>(header[2] | header[3] << 8);
    uint16_t pages = static_cast<uint16_t>(header[4] | header[5] << 8);
    file.trailer = imageEnd(lastPage, pages);
    bool signature = (header[0] == 'M' && header[1] == 'Z') || (header[0] == 'Z' && header[1] == 'M');
    if (!signature || pages == 0 || lastPage >= PageBytes) {
      problem.what = "it is not a program file";
      ok = false;
    } else if (file.size < file.trailer) {
      problem.what = "the file is shorter than its header says";
      ok = false;
    }
  }
  if (!ok) {
    dosClose(file.handle);
    file.handle = -1;
  }
  return ok;
}

bool findProgramFile(FindData& found) {
  bool any = dosFindFirst(ProgramFileName, AttrArchive, found) == 0;
  dosFindClose(found);
  return any;
}

void readConfigFile() {
  uint8_t bytes[SettingsBytes] = {};
  size_t got = 0;
  char error[512] = {};
  switch (userConfigRead(SettingsFileName, bytes, sizeof bytes, got, error, sizeof error)) {
    case UserConfigResult::Ok:
      if (got == SettingsBytes) takeSettings(bytes);
      break;
    case UserConfigResult::Absent:
      break;
    case UserConfigResult::Failed:
      std::fprintf(stderr, "vantoly: settings not read: %s\n", error);
      break;
  }
}

bool writeConfigFile() {
  uint8_t bytes[SettingsBytes];
  packSettings(bytes);
  char error[512] = {};
  if (userConfigWrite(SettingsFileName, bytes, sizeof bytes, error, sizeof error)) return true;
  std::fprintf(stderr, "vantoly: settings not saved: %s\n", error);
  return false;
}

// Writes the trailer into the open file; the date and time of the search go
// back on whatever happened, so a failed write leaves the file as it was.
bool writeTrailer(ProgramFile& file, const FindData& found, Problem& problem) {
  uint8_t bytes[SettingsBytes];
  packSettings(bytes);
  uint32_t position = 0;
  uint16_t done = 0;
  bool ok = (problem.code = dosSeek(file.handle, file.trailer, SeekSet, position)) == 0 &&
            (problem.code = dosWrite(file.handle, bytes, SettingsBytes, done)) == 0;
  if (ok && done != SettingsBytes) {
    problem.code = DosDiskFull;
    ok = false;
  }
  uint16_t timeCode = dosSetFileTime(file.handle, found.date, found.time);
  uint16_t closeCode = dosClose(file.handle);
  file.handle = -1;
  if (ok && (timeCode != 0 || closeCode != 0)) {
    problem.code = timeCode != 0 ? timeCode : closeCode;
    ok = false;
  }
  return ok;
}

}  // namespace

uint32_t imageEnd(uint16_t lastPageBytes, uint16_t pages) {
  if (lastPageBytes == 0) return static_cast<uint32_t>(pages) * PageBytes;
  return (static_cast<uint32_t>(pages) - 1) * PageBytes + lastPageBytes;
}

void takeSettings(const uint8_t bytes[SettingsBytes]) {
  printOrientation = inRange(wordAt(bytes), OrientationRange);
  printerIndex = inRange(wordAt(bytes + 2), PrinterRange);
  printerPort = inRange(wordAt(bytes + 4), PortRange);
}

void packSettings(uint8_t bytes[SettingsBytes]) {
  putWord(bytes, printOrientation);
  putWord(bytes + 2, printerIndex);
  putWord(bytes + 4, printerPort);
}

void readSettingsTrailer() {
  FindData found;
  if (!findProgramFile(found)) {
    readConfigFile();
    return;
  }
  ProgramFile file;
  Problem problem;
  // A program file the program may not write still gives its settings.
  if (!openProgramFile(OpenReadWrite, file, problem) && problem.code == DosAccessDenied) {
    problem = Problem{};
    openProgramFile(OpenRead, file, problem);
  }
  if (file.handle < 0) {
    takeResultCode();
    report("read", problem);
    return;
  }
  // A trailer shorter than six bytes counts as none.
  uint8_t bytes[SettingsBytes] = {};
  if (file.size >= file.trailer + SettingsBytes) {
    if (readAt(file.handle, file.trailer, bytes, SettingsBytes, problem)) takeSettings(bytes);
    else report("read", problem);
  }
  dosClose(file.handle);
  takeResultCode();
}

bool writeSettingsTrailer() {
  FindData found;
  if (!findProgramFile(found)) return writeConfigFile();
  ProgramFile file;
  Problem problem;
  bool ok = openProgramFile(OpenReadWrite, file, problem);
  if (ok && file.size > file.trailer + SettingsBytes) {
    problem.what = "the file holds more than its image and settings";
    dosClose(file.handle);
    ok = false;
  }
  ok = ok && writeTrailer(file, found, problem);
  takeResultCode();
  if (!ok) report("saved", problem);
  return ok;
}
