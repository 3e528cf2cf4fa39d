// Writing a file without ever destroying the one it replaces: the new file is
// written under a temporary name beside it and renamed over it only when complete.
#pragma once
#include <cstdint>

struct SafeFile {
  int handle = -1;         // open while the new contents are written
  char target[96] = {};    // the DOS path the file is meant to have
  char temp[96] = {};      // the temporary file beside it
};

// Creates the temporary file beside path; 0 or the DOS error code (also pending).
uint16_t safeCreate(const char* path, SafeFile& file);
// Closes the file (if open) and puts it in the target's place; 0 or the DOS error
// code. On failure the temporary file stays, so the commit can be tried again.
uint16_t safeCommit(SafeFile& file);
// Closes and deletes the temporary file; the target is untouched. Leaves no
// result code pending.
void safeAbandon(SafeFile& file);
