// Safe replacement of files: temporary file, then rename over the old one.
#include "pcx/safe_file.h"

#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"

namespace {
constexpr int TempNames = 100;   // ~VSAVE0 to ~VSAVE99 fill the eight characters

// Length of the directory part of a DOS path (up to and with the last backslash or colon).
size_t directoryLength(const char* path) {
  size_t n = 0;
  for (size_t i = 0; path[i] != 0; ++i)
    if (path[i] == '\\' || path[i] == ':') n = i + 1;
  return n;
}
}  // namespace

uint16_t safeCreate(const char* path, SafeFile& file) {
  file = SafeFile{};
  size_t pathLength = std::strlen(path);
  size_t dir = directoryLength(path);
  if (pathLength >= sizeof file.target || dir + 13 > sizeof file.temp) {
    setResultCode(DosPathNotFound);
    return DosPathNotFound;
  }
  std::memcpy(file.target, path, pathLength + 1);
  // Only a file created new here is ever written or removed: a name that anything
  // bears (a user's file, a link, a FIFO, a leftover of another run) is passed over.
  uint16_t code = DosFileExists;
  for (int n = 0; n < TempNames && code == DosFileExists; ++n) {
    std::snprintf(file.temp, sizeof file.temp, "%.*s~VSAVE%d.TMP", int(dir), path, n);
    code = dosCreateNew(file.temp, 0, file.handle);
    if (code == DosFileExists) takeResultCode();
  }
  if (code != DosOk) {
    file.handle = -1;
    file.temp[0] = 0;
    if (code == DosFileExists) code = DosAccessDenied;   // every name is taken
    setResultCode(code);
    return code;
  }
  file.created = true;
  return DosOk;
}

uint16_t safeCommit(SafeFile& file) {
  if (file.handle >= 0) {
    uint16_t code = dosClose(file.handle);
    file.handle = -1;
    if (code != DosOk) return code;
  }
  // The DOS layer puts the new file in the old one's place in one step; a
  // read-only file or a directory in the way is refused, never removed.
  uint16_t code = dosRename(file.temp, file.target);
  if (code == DosOk) file.created = false;   // the name is no longer this save's
  return code;
}

void safeAbandon(SafeFile& file) {
  if (file.handle >= 0) dosClose(file.handle);
  file.handle = -1;
  if (file.created) dosDelete(file.temp);
  file.created = false;
  takeResultCode();
}
