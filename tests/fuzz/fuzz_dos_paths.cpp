// Fuzz target: arbitrary DOS paths and search patterns against a small drive;
// nothing may crash, and no path may resolve outside the drive's directory.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"

namespace {

// Canonical host folders of drives C and D, set once by setUp and compared with resolved paths by
// insideDrive.
std::string driveRoot;
std::string otherRoot;
std::filesystem::path baseDir;

void removeDrives() {
  dosShutdown();
  // The error_code form does not throw when the removal fails, which matters in a handler run at
  // exit.
  std::error_code ignored;
  std::filesystem::remove_all(baseDir, ignored);
}

void setUp() {
  char pattern[] = "/tmp/vantoly-dosfuzz-XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  std::filesystem::path base = pattern;
  baseDir = base;
  std::atexit(removeDrives);
  std::filesystem::path c = base / "c";
  std::filesystem::create_directories(c / "PICS" / "deep dir");
  std::filesystem::create_directories(base / "outside");
  std::filesystem::create_directories(base / "d");
  std::ofstream(base / "d" / "other.txt") << "d";
  std::ofstream(c / "PICS" / "cat.pcx") << "cat";
  std::ofstream(c / "PICS" / "a long name.pcx") << "long";
  std::ofstream(c / ".hidden") << "h";
  // Files beside the drives begin with 's', while those on the drives begin with 'd', 'c', 'l' or
  // 'h'. The read check in the fuzz entry relies on this, so a new file on a drive must not begin
  // with 's'.
  std::ofstream(base / "outside" / "secret") << "s";
  std::filesystem::create_symlink(base / "outside", c / "out");
  std::filesystem::create_symlink(base / "outside" / "secret", c / "leak");
  // A folder beside the drive whose name begins with the drive's own; the links
  // to it sit in the start directory, so one-letter inputs already reach them.
  std::filesystem::create_directories(base / "c2");
  std::ofstream(base / "c2" / "secret") << "s";
  std::filesystem::create_symlink(base / "c2", c / "PICS" / "n");
  std::filesystem::create_symlink(base / "c2" / "secret", c / "PICS" / "m");
  // Symbolic links in the temporary path itself are resolved here, so that the prefix comparison
  // works on real locations.
  driveRoot = std::filesystem::canonical(c).string();
  otherRoot = std::filesystem::canonical(base / "d").string();
  std::string map = "C=" + driveRoot + ";D=" + otherRoot;
  char error[256];
  if (!dosInit(map.c_str(), error, sizeof error)) std::abort();
  dosChDir("C:\\PICS");
}

// The character after the prefix must be a slash or the end of the path. Otherwise a root ending
// in /c would also accept /c2/secret, whose beginning matches.
bool under(const std::string& path, const std::string& root) {
  return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

bool insideDrive(const char* hostPath) { return under(hostPath, driveRoot) || under(hostPath, otherRoot); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static initialiser builds the drives on the first input only, and later inputs reuse them.
  static bool ready = (setUp(), true);
  (void)ready;
  if (size > 300) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string first = text.substr(0, text.find('\n'));
  // The DOS calls take C strings, so the text is also cut at its first zero byte. An input of "A",
  // zero, "B" is tried as "A".
  first = first.substr(0, std::strlen(first.c_str()));

  char out[256];
  // A path that is accepted must come back with a drive, so it has at least three characters with
  // a colon second, as in C:\.
  if (dosFullPath(first.c_str(), out, sizeof out) == 0 && (std::strlen(out) < 3 || out[1] != ':')) std::abort();
  if (dosHostPath(first.c_str(), out, sizeof out) && !insideDrive(out)) std::abort();

  int h = -1;
  if (dosOpen(first.c_str(), OpenRead, h) == 0) {
    char block[64];
    uint16_t done = 0;
    dosRead(h, block, sizeof block, done);
    // Catches an escape through dosOpen itself, even when dosHostPath refused the same text or
    // gave a different answer.
    if (done >= 1 && block[0] == 's') std::abort();   // a file beside the drives
    dosClose(h);
  }
  FindData f;
  int n = 0;
  // At most 20 matches are followed, which bounds the time spent on one input.
  for (uint16_t code = dosFindFirst(first.c_str(), 0x1F, f); code == 0 && n < 20; code = dosFindNext(f)) ++n;
  dosFindClose(f);
  dosChDir(first.c_str());
  // The input may have changed the directory. Going back lets the next input start from the same
  // place, so a result does not depend on the inputs before it.
  dosChDir("C:\\PICS");
  takeResultCode();
  return 0;
}
