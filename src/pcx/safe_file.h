// Writing a file without ever destroying the one it replaces: the new file is
// written under a temporary name beside it and renamed over it only when complete.
#pragma once
#include <cstdint>

struct SafeFile {
  int handle = -1;         // open while the new contents are written
  bool created = false;    // the temporary file exists and is this save's own
  char target[96] = {};    // the DOS path the file is meant to have
  char temp[96] = {};      // the temporary file beside it
};

// Creates the temporary file beside path under the first name ~VSAVE0.TMP,
// ~VSAVE1.TMP ... ~VSAVE99.TMP that nothing on the disk uses; 0 or the DOS error
// code (also pending). Whatever already bears one of the names is left alone.
uint16_t safeCreate(const char* path, SafeFile& file);
// Closes the file (if open) and puts it in the target's place; 0 or the DOS error
// code. On failure the temporary file stays, so the commit can be tried again.
uint16_t safeCommit(SafeFile& file);
// Closes and deletes the temporary file this save created; the target is
// untouched. Leaves no result code pending.
void safeAbandon(SafeFile& file);
