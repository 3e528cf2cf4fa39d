// The host side of DOS paths: directory listings with DOS names and aliases, and
// the walk from a DOS path to a host path that never leaves the drive's directory.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/dos_internal.h"

namespace {

// Turns DOS names into host paths by listing real directories and giving each entry an 8.3 name.
// resolveHostPath walks the parent names through resolveHostDir, which calls lookupHostEntry once
// per level, and the last name gets the same lookup. A name found on the host ends in
// examineHostEntry, where links are resolved and checked against the drive's root. Nothing is
// cached between calls, so the names follow the directory as it is at that moment.
std::string joinHost(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Leaves out untouched on failure. hostInsideDrive compares plain text, so a link's target has to
// pass through here first.
bool realPath(const std::string& path, std::string& out) {
  char buffer[PATH_MAX];
  if (!::realpath(path.c_str(), buffer)) return false;
  out = buffer;
  return true;
}

}  // namespace

// The writing flag matters only for EIO; an errno without a case of its own becomes access denied.
uint16_t dosErrorFromErrno(int error, bool writing) {
  switch (error) {
    case ENOENT: return DosFileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return DosPathNotFound;
    case EMFILE: case ENFILE: return DosTooManyFiles;
    case EROFS: return DosWriteProtected;
    case ENOSPC: case EDQUOT: case EFBIG: return DosDiskFull;
    case EIO: return writing ? DosWriteFault : DosReadError;
    case EBADF: return DosInvalidHandle;
    default: return DosAccessDenied;
  }
}

bool hostInsideDrive(int drive, const std::string& realPath) {
  const std::string& root = dosDrives[drive].hostRoot;
  if (root == "/") return true;
  if (realPath.size() < root.size() || realPath.compare(0, root.size(), root) != 0) return false;
  // A matching prefix is not enough: with root "/srv/c", the path "/srv/cd/x" matches six
  // characters but has 'd' next, so it lies outside.
  return realPath.size() == root.size() || realPath[root.size()] == '/';
}

uint16_t listHostDir(const std::string& hostDir, std::vector<HostEntry>& out) {
  out.clear();
  DIR* dir = ::opendir(hostDir.c_str());
  if (!dir) return errno == ENOENT || errno == ENOTDIR ? DosPathNotFound : DosAccessDenied;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  // readdir promises no order; sorting makes the aliases depend on the names alone.
  std::sort(names.begin(), names.end());
  out.resize(names.size());
  std::unordered_set<std::string> taken;
  taken.reserve(names.size() * 2);
  std::vector<size_t> needAlias;
  for (size_t i = 0; i < names.size(); ++i) {
    HostEntry& entry = out[i];
    entry.hostName = std::move(names[i]);
    entry.hidden = entry.hostName[0] == '.';
    char name83[13];
    // When two spellings give one 8.3 name, the first in sorted order keeps it: "CAT.PCX" claims
    // it and "cat.pcx" goes on to get an alias. All such claims are settled before any alias is
    // numbered, so an alias cannot take a real name.
    if (hostNameIs83(entry.hostName.c_str(), name83) && taken.insert(name83).second)
      std::memcpy(entry.dosName, name83, sizeof name83);
    else
      needAlias.push_back(i);
  }
  // Names sharing a stem are numbered in sorted order; each stem remembers where
  // its numbers got to, so a directory of similar names stays linear.
  std::unordered_map<std::string, unsigned> nextNumber;
  for (size_t i : needAlias) {
    HostEntry& entry = out[i];
    char base[7], ext[4];
    aliasStem(entry.hostName.c_str(), base, ext);
    unsigned& next = nextNumber[std::string(base) + "." + ext];
    // The bound keeps the tail within eight characters, "~9999999" being the longest.
    for (unsigned number = next + 1; number < 10000000; ++number) {
      char tail[12];
      int tailLen = std::snprintf(tail, sizeof tail, "~%u", number);
      // The stem gives way as the number grows: base "LONGFI" with number 12 has a three-character
      // tail, so five letters stay and the result is "LONGF~12".
      size_t keep = std::min(std::strlen(base), static_cast<size_t>(8 - tailLen));
      char candidate[13] = {};
      size_t n = 0;
      for (size_t k = 0; k < keep; ++k) candidate[n++] = base[k];
      for (int k = 0; k < tailLen; ++k) candidate[n++] = tail[k];
      if (ext[0]) {
        candidate[n++] = '.';
        for (size_t k = 0; ext[k]; ++k) candidate[n++] = ext[k];
      }
      if (taken.insert(candidate).second) {
        std::memcpy(entry.dosName, candidate, sizeof candidate);
        next = number;
        break;
      }
    }
  }
  return DosOk;
}

uint16_t lookupHostEntry(int drive, const std::string& hostDir, const char* dosName, HostNode& node) {
  node = HostNode{};
  // The all-upper-case spelling sorts before every other spelling of the same
  // name, so when it exists it is the entry that owns the DOS name.
  std::string direct = joinHost(hostDir, dosName);
  struct stat st;
  std::string hostName;
  // lstat sees a link itself, so even a dangling one counts as found and is then refused by
  // examineHostEntry. A hit here also saves listing the directory.
  if (::lstat(direct.c_str(), &st) == 0) {
    hostName = dosName;
  } else {
    std::vector<HostEntry> entries;
    if (uint16_t code = listHostDir(hostDir, entries)) return code;
    for (const HostEntry& e : entries)
      if (std::strcmp(e.dosName, dosName) == 0) { hostName = e.hostName; break; }
    if (hostName.empty()) {
      node.hostPath = direct;
      node.hostName = dosName;
      node.entryPath = direct;
      return DosOk;
    }
  }
  return examineHostEntry(drive, hostDir, hostName, node);
}

// Creates nothing; it only checks that the name is free. The listing is needed besides lstat
// because another spelling or an alias may already answer to dosName.
uint16_t newHostEntry(const std::string& hostDir, const char* dosName, std::string& hostPath) {
  hostPath = joinHost(hostDir, dosName);
  struct stat st;
  if (::lstat(hostPath.c_str(), &st) == 0) return DosFileExists;
  std::vector<HostEntry> entries;
  if (uint16_t code = listHostDir(hostDir, entries)) return code;
  for (const HostEntry& e : entries)
    if (std::strcmp(e.dosName, dosName) == 0) return DosFileExists;
  return DosOk;
}

uint16_t examineHostEntry(int drive, const std::string& hostDir, const std::string& hostName, HostNode& node) {
  node = HostNode{};
  struct stat st;
  std::string path = joinHost(hostDir, hostName);
  if (::lstat(path.c_str(), &st) != 0) return dosErrorFromErrno(errno, false);
  if (S_ISLNK(st.st_mode)) {
    std::string target;
    // A dangling link or one leading out of the drive is refused, never followed.
    if (!realPath(path, target) || !hostInsideDrive(drive, target)) return DosAccessDenied;
    if (::stat(target.c_str(), &st) != 0) return DosAccessDenied;
    // From here hostPath is the link's target, while entryPath below still names the link itself.
    path = target;
  }
  if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return DosAccessDenied;
  node.exists = true;
  node.isDir = S_ISDIR(st.st_mode);
  node.hostPath = path;
  node.hostName = hostName;
  node.entryPath = joinHost(hostDir, hostName);
  return DosOk;
}

// A count of 0 yields the drive's root. hostDir is written only on success.
uint16_t resolveHostDir(const DosPath& path, int count, std::string& hostDir) {
  const DosDrive& drive = dosDrives[path.drive];
  struct stat st;
  if (::stat(drive.hostRoot.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DosDriveNotReady;
  std::string dir = drive.hostRoot;
  for (int i = 0; i < count; ++i) {
    HostNode node;
    uint16_t code = lookupHostEntry(path.drive, dir, path.parts[i], node);
    // Failures on a directory along the way are reported as a missing path. A name that is simply
    // absent comes back as DosOk with exists false, so the check below catches it.
    if (code == DosAccessDenied || code == DosFileNotFound) code = DosPathNotFound;
    if (code) return code;
    if (!node.exists || !node.isDir) return DosPathNotFound;
    // The next name is looked up under the resolved path, so after a link the walk continues in
    // its target.
    dir = node.hostPath;
  }
  hostDir = dir;
  return DosOk;
}

// On success hostDir is the directory holding the last name, or the root itself for an empty path,
// where node.hostName stays empty.
uint16_t resolveHostPath(const DosPath& path, std::string& hostDir, HostNode& node) {
  node = HostNode{};
  if (path.count == 0) {
    // The root itself.
    uint16_t code = resolveHostDir(path, 0, hostDir);
    if (code) return code;
    node.exists = true;
    node.isDir = true;
    node.hostPath = hostDir;
    node.entryPath = hostDir;
    return DosOk;
  }
  if (uint16_t code = resolveHostDir(path, path.count - 1, hostDir)) return code;
  return lookupHostEntry(path.drive, hostDir, path.parts[path.count - 1], node);
}
