// Drives, current directories, full-path expansion and the pending result code.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dos_internal.h"

DosDrive dosDrives[DosDriveCount];
// Drive numbers count from 0 for A, so 2 is C. This value stands until dosInit picks a drive, and
// dosShutdown restores it.
int dosCurrentDrive = 2;

namespace {

uint16_t pendingCode = 0;

// DOS keeps a current directory of at most 64 characters after the drive
// ("\PICS\CATS"), so "C:\PICS\CATS\" plus an 8.3 name always fits 79 characters.
constexpr size_t MaxCurrentDir = 64;

// Counts the leading backslash as 1, then each name plus one separator between names: \PICS\CATS
// gives 1 + 4 + 1 + 4 = 10. The root alone counts 1.
bool fitsAsCurrentDir(const DosPath& path) {
  size_t length = 1;
  for (int i = 0; i < path.count; ++i) length += std::strlen(path.parts[i]) + (i ? 1 : 0);
  return length <= MaxCurrentDir;
}

// The DOS names of the host directories from root down to dir (dir inside root).
bool dosPathOfHostDir(int drive, const std::string& dir, DosPath& out) {
  const std::string& root = dosDrives[drive].hostRoot;
  DosPath path;
  path.drive = drive;
  // Skips the root and the slash after it; the root "/" already ends in its slash. When dir is the
  // root itself, at is past the end, the loop does not run and the result is an empty path.
  size_t at = root == "/" ? 1 : root.size() + 1;
  std::string parent = root;
  while (at < dir.size()) {
    size_t slash = dir.find('/', at);
    std::string name = dir.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (path.count >= DosMaxDepth) return false;
    // The DOS name is looked up in the parent's listing because an alias depends on the other
    // names in that directory. A name the listing lacks makes the whole conversion fail.
    std::vector<HostEntry> entries;
    if (listHostDir(parent, entries)) return false;
    bool found = false;
    for (const HostEntry& e : entries) {
      if (e.hostName == name) {
        std::memcpy(path.parts[path.count++], e.dosName, 13);
        found = true;
        break;
      }
    }
    if (!found) return false;
    parent = dir.substr(0, slash);
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  // Written only on success, so a failed walk leaves the caller's path as it was.
  out = path;
  return true;
}

void chooseStartDirectory(int firstDrive) {
  dosCurrentDrive = firstDrive;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return;
  char real[PATH_MAX];
  // Drive roots went through realpath too, so both sides are compared with symbolic links
  // resolved.
  if (!::realpath(cwd, real)) return;
  std::string here = real;
  int best = -1;
  for (int d = 0; d < DosDriveCount; ++d) {
    if (!dosDrives[d].mapped || !hostInsideDrive(d, here)) continue;
    // The longest root wins: with C=/ and D=/some/dir, starting in /some/dir/x picks D.
    if (best < 0 || dosDrives[d].hostRoot.size() > dosDrives[best].hostRoot.size()) best = d;
  }
  if (best < 0) return;
  DosPath path;
  // A directory too deep for DOS, or one hidden from it, leaves the drive at its root.
  if (dosPathOfHostDir(best, here, path) && fitsAsCurrentDir(path)) dosDrives[best].cwd = path;
  dosCurrentDrive = best;
}

}  // namespace

uint16_t dosReport(uint16_t code) {
  if (code) setResultCode(code);
  return code;
}

uint16_t takeResultCode() {
  uint16_t code = pendingCode;
  pendingCode = 0;
  return code;
}

void setResultCode(uint16_t code) {
  // Later failures are dropped while one is pending, so the caller sees the root cause and not its
  // consequences.
  if (pendingCode == 0) pendingCode = code;
}

uint16_t peekResultCode() { return pendingCode; }

bool dosInit(const char* driveMap, char* error, size_t errorSize) {
  if (error && errorSize) error[0] = '\0';
  dosShutdown();
  // A write past the host's file-size limit must come back as a short write
  // (reported as a full disk), not end the program.
  ::signal(SIGXFSZ, SIG_IGN);
  const char* map = driveMap && driveMap[0] ? driveMap : "C=/";
  // The map is parsed into a local table and copied over only when all of it is valid. As
  // dosShutdown has already run, a bad map leaves no drive mapped.
  DosDrive drives[DosDriveCount];
  int firstDrive = -1;
  auto fail = [&](const char* what, const std::string& item) {
    if (error && errorSize) std::snprintf(error, errorSize, "%s: %s", what, item.c_str());
    return false;
  };
  std::string rest = map;
  while (!rest.empty()) {
    size_t semi = rest.find(';');
    std::string item = rest.substr(0, semi);
    rest = semi == std::string::npos ? std::string() : rest.substr(semi + 1);
    if (item.empty()) continue;
    char letter = item[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (item.size() < 3 || letter < 'A' || letter > 'Z' || item[1] != '=')
      return fail("bad drive entry (expected a letter, =, a host directory)", item);
    int d = letter - 'A';
    if (drives[d].mapped) return fail("drive given twice", item);
    char real[PATH_MAX];
    struct stat st;
    std::string dir = item.substr(2);
    // realpath gives an absolute root without a trailing slash, except for "/" itself;
    // dosPathOfHostDir relies on that form.
    if (!::realpath(dir.c_str(), real) || ::stat(real, &st) != 0 || !S_ISDIR(st.st_mode))
      return fail("no such host directory", dir);
    drives[d].mapped = true;
    drives[d].hostRoot = real;
    drives[d].cwd = DosPath{};
    drives[d].cwd.drive = d;
    // First in map order, not by letter: "D=/x;C=/y" makes it 3.
    if (firstDrive < 0) firstDrive = d;
  }
  if (firstDrive < 0) return fail("no drive in the map", map);
  for (int d = 0; d < DosDriveCount; ++d) dosDrives[d] = drives[d];
  chooseStartDirectory(firstDrive);
  return true;
}

void dosShutdown() {
  closeAllHandles();
  resetSearches();
  resetDosDevices();
  resetDosVectors();
  for (DosDrive& d : dosDrives) d = DosDrive{};
  dosCurrentDrive = 2;
  // Cleared last, so no code set during the closing steps outlives the shutdown.
  pendingCode = 0;
}

int dosGetDrive() { return dosCurrentDrive; }

bool dosDriveExists(int drive) { return drive >= 0 && drive < DosDriveCount && dosDrives[drive].mapped; }

uint16_t dosSetDrive(int drive) {
  if (!dosDriveExists(drive)) return DosInvalidDrive;
  dosCurrentDrive = drive;
  return DosOk;
}

int dosLastDrive() {
  for (int d = DosDriveCount - 1; d >= 0; --d)
    if (dosDrives[d].mapped) return d;
  return -1;
}

uint16_t dosGetCurrentDir(int drive, char* out, size_t outSize) {
  int d = drive == 0 ? dosCurrentDrive : drive - 1;
  if (!dosDriveExists(d)) return DosInvalidDrive;
  char full[160];
  formatDosPath(dosDrives[d].cwd, dosDrives[d].cwd.count, full, sizeof full);
  // Skips the drive letter, colon and backslash, so the root gives an empty string. A short buffer
  // gets a truncated path.
  if (out && outSize) std::snprintf(out, outSize, "%s", full + 3);
  return DosOk;
}

uint16_t dosChDir(const char* path) {
  DosPath p;
  if (uint16_t code = parseDosPath(path, false, p)) return dosReport(code == DosFileNotFound ? uint16_t(DosPathNotFound) : code);
  std::string hostDir;
  HostNode node;
  uint16_t code = resolveHostPath(p, hostDir, node);
  if (code == DosDriveNotReady) return dosReport(code);
  if (code || !node.exists || !node.isDir || !fitsAsCurrentDir(p)) return dosReport(DosPathNotFound);
  // Changes the directory of the drive named in the path, which need not be the current one; the
  // current drive stays.
  dosDrives[p.drive].cwd = p;
  return DosOk;
}

uint16_t dosFullPath(const char* path, char* out, size_t outSize) {
  DosPath p;
  if (uint16_t code = parseDosPath(path, true, p)) return code;
  char full[DosMaxPathText + 40];
  formatDosPath(p, p.count, full, sizeof full);
  size_t len = std::strlen(full);
  // Refuses rather than truncates: out needs room for the text and its terminator.
  if (len > DosMaxPathText || !out || outSize <= len) return DosPathNotFound;
  std::memcpy(out, full, len + 1);
  return DosOk;
}

bool dosHostPath(const char* dosPath, char* out, size_t outSize) {
  if (out && outSize) out[0] = '\0';
  DosPath p;
  if (parseDosPath(dosPath, false, p)) return false;
  std::string hostDir;
  HostNode node;
  // node.exists is not checked, so success does not prove that the file is there.
  if (resolveHostPath(p, hostDir, node)) return false;
  if (!out || outSize <= node.hostPath.size()) return false;
  std::memcpy(out, node.hostPath.c_str(), node.hostPath.size() + 1);
  return true;
}
