// Safe replacement of files: temporary file, then rename over the old one.
#include "pcx/safe_file.h"

#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"

namespace {
// Length of the directory part of a DOS path (up to and with the last backslash or colon).
size_t directoryLength(const char* path) {
  size_t n = 0;
  for (size_t i = 0; path[i] != 0; ++i)
    if (path[i] == '\\' || path[i] == ':') n = i + 1;
  return n;
}

bool exists(const char* path) {
  FindData found;
  bool any = dosFindFirst(path, 0x1F, found) == DosOk;
  dosFindClose(found);
  takeResultCode();
  return any;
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
  // A name nobody else uses in that directory; the digit moves on while a
  // leftover of an earlier run is in the way.
  for (int n = 0; n < 10; ++n) {
    std::snprintf(file.temp, sizeof file.temp, "%.*s~VSAVE%d.TMP", int(dir), path, n);
    if (!exists(file.temp)) break;
    if (n == 9) dosDelete(file.temp);
  }
  takeResultCode();
  uint16_t code = dosCreate(file.temp, 0, file.handle);
  if (code != DosOk) file.handle = -1;
  return code;
}

uint16_t safeCommit(SafeFile& file) {
  if (file.handle >= 0) {
    uint16_t code = dosClose(file.handle);
    file.handle = -1;
    if (code != DosOk) return code;
  }
  // The DOS layer puts the new file in the old one's place in one step; a
  // read-only file or a directory in the way is refused, never removed.
  return dosRename(file.temp, file.target);
}

void safeAbandon(SafeFile& file) {
  if (file.handle >= 0) dosClose(file.handle);
  file.handle = -1;
  if (file.temp[0] != 0) dosDelete(file.temp);
  takeResultCode();
}
