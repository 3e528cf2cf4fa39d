// Directory entries: delete, rename and make directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dos/dos_internal.h"

namespace {

// Deletes, renames and creates directory entries on the host for DOS paths. Each operation runs
// locate to turn a DOS path into a HostNode, applies the DOS refusals to that node, then makes one
// host call. Unlinking and renaming act on entryPath, the entry itself, while attribute checks
// look at hostPath, which for a link is its target.
bool readOnlyEntry(const HostNode& node) {
  struct stat st;
  if (::stat(node.hostPath.c_str(), &st) != 0) return false;
  return (hostAttributes(st, node.hostPath, false) & AttrReadOnly) != 0;
}

// A missing entry is not an error here: the result is DosOk with node.exists false, and each
// caller decides what that means.
uint16_t locate(const char* path, DosPath& p, HostNode& node) {
  if (uint16_t code = parseDosPath(path, false, p)) return code;
  if (p.count == 0) return DosAccessDenied;   // the root itself
  char bare[9];
  if (isDeviceName(p.parts[p.count - 1], bare)) return DosAccessDenied;
  std::string hostDir;
  return resolveHostPath(p, hostDir, node);
}

uint16_t deleteEntry(const char* path) {
  DosPath p;
  HostNode node;
  if (uint16_t code = locate(path, p, node)) return code;
  if (!node.exists) return DosFileNotFound;
  if (node.isDir || readOnlyEntry(node)) return DosAccessDenied;
  if (::unlink(node.entryPath.c_str()) != 0) return dosErrorFromErrno(errno, true);
  return DosOk;
}

// The file taking an old file's place keeps what the user set on the old one: its
// permission bits, and its owner and group as far as the host allows (only root
// may give a file away; a member of the old group may still keep the group).
void takeOverOwnerAndMode(const std::string& newFile, const std::string& oldFile) {
  struct stat old, fresh;
  if (::stat(oldFile.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  if (::stat(newFile.c_str(), &fresh) != 0 || !S_ISREG(fresh.st_mode)) return;
  if ((old.st_uid != fresh.st_uid || old.st_gid != fresh.st_gid) &&
      ::chown(newFile.c_str(), old.st_uid, old.st_gid) != 0 && old.st_gid != fresh.st_gid &&
      ::chown(newFile.c_str(), uid_t(-1), old.st_gid) != 0) {
    // the new file stays the program's own
  }
  if (::chmod(newFile.c_str(), old.st_mode & 0777) != 0) {
    // the file system keeps no modes; the replacement goes ahead all the same
  }
}

uint16_t renameEntry(const char* from, const char* to) {
  DosPath source, target;
  HostNode sourceNode, targetNode;
  if (uint16_t code = parseDosPath(from, false, source)) return code;
  if (uint16_t code = parseDosPath(to, false, target)) return code;
  if (source.drive != target.drive) return DosNotSameDevice;
  if (uint16_t code = locate(from, source, sourceNode)) return code;
  if (!sourceNode.exists) return DosFileNotFound;
  if (uint16_t code = locate(to, target, targetNode)) return code;
  if (targetNode.exists) {
    if (targetNode.entryPath == sourceNode.entryPath) return DosOk;   // the same entry
    // Replacing a file is allowed (one step, so a safe save never leaves a
    // moment with neither file); replacing a directory or a read-only file is not.
    if (targetNode.isDir || sourceNode.isDir || readOnlyEntry(targetNode)) return DosAccessDenied;
    takeOverOwnerAndMode(sourceNode.hostPath, targetNode.hostPath);
  }
  if (::rename(sourceNode.entryPath.c_str(), targetNode.entryPath.c_str()) != 0)
    return dosErrorFromErrno(errno, true);
  return DosOk;
}

uint16_t makeDirectory(const char* path) {
  DosPath p;
  HostNode node;
  if (uint16_t code = locate(path, p, node)) return code;
  if (node.exists) return DosAccessDenied;
  // The node does not exist, so hostPath is the place where it would be created. The process umask
  // narrows 0777.
  if (::mkdir(node.hostPath.c_str(), 0777) != 0) return dosErrorFromErrno(errno, true);
  return DosOk;
}

}  // namespace

uint16_t dosDelete(const char* path) { return dosReport(deleteEntry(path)); }
uint16_t dosRename(const char* from, const char* to) { return dosReport(renameEntry(from, to)); }
uint16_t dosMkDir(const char* path) { return dosReport(makeDirectory(path)); }
