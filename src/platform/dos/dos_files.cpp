// DOS file handles: create, open, read, write, seek, size, close, file times and
// device information, over host file descriptors.
//
// Reads go through a 64 KB buffer per handle, so the program's 512-byte block
// reads cost one host call per 128 blocks. Writes go straight to the host at the
// handle's position and drop any buffered bytes they overlap, in every handle
// of the same file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dos_internal.h"

namespace {

constexpr int FirstHandle = 5;   // 0-4 belong to the standard devices
constexpr int MaxHandles = 40;
constexpr uint32_t ReadBufferSize = 65536;
constexpr uint32_t DirectReadSize = 16384;

struct Handle {
  bool used = false;
  int fd = -1;
  bool isDevice = false;
  char deviceName[9] = {};
  const DosDevice* device = nullptr;
  bool raw = false;
  uint8_t mode = OpenRead;
  uint8_t drive = 0;
  bool written = false;
  bool timePending = false;
  uint16_t pendingDate = 0, pendingTime = 0;
  dev_t hostDevice = 0;
  ino_t hostInode = 0;
  uint64_t position = 0;
  uint8_t* buffer = nullptr;
  uint64_t bufferStart = 0;
  uint32_t bufferLength = 0;
  FileView view;              // mapped at the first dosReadView
  uint64_t viewEnd = 0;       // bytes of it the file still has
  bool viewless = false;      // the host could not map it
};

Handle handles[MaxHandles];

struct Injection {
  int count = 0;
  uint16_t code = 0;
  int after = 0;   // calls that still succeed before the failures
};
Injection readFailure, writeFailure;
int shortWriteCount = 0;
uint16_t shortWriteBytes = 0;

// Numbers 5 to 44 map to slots 0 to 39. The result is null for the standard handles 0-4, for
// numbers past the table and for closed handles.
Handle* handleOf(int handle) {
  int i = handle - FirstHandle;
  if (i < 0 || i >= MaxHandles || !handles[i].used) return nullptr;
  return &handles[i];
}

int freeHandle() {
  for (int i = 0; i < MaxHandles; ++i)
    if (!handles[i].used) return i;
  return -1;
}

void releaseHandle(Handle& h) {
  unmapFileView(h.view);
  if (h.fd >= 0) ::close(h.fd);
  std::free(h.buffer);
  h = Handle{};
}

bool takeInjected(Injection& injection, uint16_t& code) {
  if (injection.count <= 0) return false;
  if (injection.after > 0) {
    --injection.after;
    return false;
  }
  --injection.count;
  code = injection.code;
  return true;
}

// Bytes of the file changed: no handle may keep serving the old ones.
void dropBuffers(const Handle& writer, uint64_t from, uint64_t to) {
  for (Handle& h : handles) {
    if (!h.used || h.isDevice || h.bufferLength == 0) continue;
    if (h.hostDevice != writer.hostDevice || h.hostInode != writer.hostInode) continue;
    // Both ranges exclude their end. With bytes 0 to 65535 buffered, a write starting at 65536
    // leaves the buffer alone, while one starting at 65535 empties it. Only the length is cleared;
    // the allocation and the handle's position stay.
    if (from < h.bufferStart + h.bufferLength && to > h.bufferStart) h.bufferLength = 0;
  }
}

uint16_t openDevice(const char* bareName, uint8_t mode, int& handle) {
  int slot = freeHandle();
  if (slot < 0) return DosTooManyFiles;
  Handle& h = handles[slot];
  h = Handle{};
  h.used = true;
  h.isDevice = true;
  // Copies the whole nine-byte array, so bareName must point to at least that many bytes, not just
  // to a short string.
  std::memcpy(h.deviceName, bareName, sizeof h.deviceName);
  h.device = findDosDevice(bareName);
  h.mode = mode;
  handle = FirstHandle + slot;
  return DosOk;
}

uint16_t openHost(const std::string& hostPath, int flags, mode_t permissions, uint8_t mode, int drive,
                  int& handle) {
  int slot = freeHandle();
  if (slot < 0) return DosTooManyFiles;
  int fd = ::open(hostPath.c_str(), flags | O_CLOEXEC, permissions);
  if (fd < 0) return errno == EEXIST && (flags & O_EXCL) ? uint16_t(DosFileExists) : dosErrorFromErrno(errno, mode != OpenRead);
  struct stat st;
  // No DOS size or offset reaches a file of 4 GB or more, so it is not opened at
  // all rather than read at positions that wrap.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > UINT32_MAX) {
    ::close(fd);
    return DosAccessDenied;
  }
  Handle& h = handles[slot];
  h = Handle{};
  h.used = true;
  h.fd = fd;
  h.mode = mode;
  h.drive = static_cast<uint8_t>(drive);
  h.hostDevice = st.st_dev;
  h.hostInode = st.st_ino;
  handle = FirstHandle + slot;
  return DosOk;
}

bool readOnlyOnHost(const std::string& hostPath) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return false;
  // The permission bits are tested as well as access, since access reports success for root even
  // on a file with no write bit. A failed stat above counts as writable and leaves the error to
  // the open.
  return (st.st_mode & 0222) == 0 || ::access(hostPath.c_str(), W_OK) != 0;
}

enum class OpenKind { Open, Create, CreateNew };

uint16_t openOrCreate(const char* path, OpenKind kind, uint8_t attributes, uint8_t mode, int& handle) {
  handle = -1;
  const bool create = kind != OpenKind::Open;
  if (!create && mode > OpenReadWrite) return DosInvalidAccess;
  if (create && (attributes & (AttrVolume | AttrDirectory))) return DosAccessDenied;
  DosPath p;
  if (uint16_t code = parseDosPath(path, false, p)) return code;
  if (p.count == 0) return DosAccessDenied;   // the root directory itself
  const char* name = p.parts[p.count - 1];
  char bare[9];
  if (isDeviceName(name, bare)) {
    if (kind == OpenKind::CreateNew) return DosFileExists;   // a device is in every directory
    return openDevice(bare, create ? uint8_t(OpenReadWrite) : mode, handle);
  }
  const mode_t permissions = (attributes & AttrReadOnly) ? 0444 : 0666;
  std::string hostDir;
  if (kind == OpenKind::CreateNew) {
    if (uint16_t code = resolveHostDir(p, p.count - 1, hostDir)) return code;
    std::string hostPath;
    if (uint16_t code = newHostEntry(hostDir, name, hostPath)) return code;
    // O_EXCL also fails on whatever appears under the name meanwhile, and never follows a link.
    return openHost(hostPath, O_RDWR | O_CREAT | O_EXCL, permissions, OpenReadWrite, p.drive, handle);
  }
  HostNode node;
  if (uint16_t code = resolveHostPath(p, hostDir, node)) return code;
  if (node.exists && node.isDir) return DosAccessDenied;
  if (!create) {
    if (!node.exists) return DosFileNotFound;
    if (mode != OpenRead && readOnlyOnHost(node.hostPath)) return DosAccessDenied;
    int flags = mode == OpenRead ? O_RDONLY : mode == OpenWrite ? O_WRONLY : O_RDWR;
    return openHost(node.hostPath, flags, 0, mode, p.drive, handle);
  }
  if (node.exists && readOnlyOnHost(node.hostPath)) return DosAccessDenied;
  return openHost(node.hostPath, O_RDWR | O_CREAT | O_TRUNC, permissions, OpenReadWrite, p.drive, handle);
}

uint16_t writeDevice(Handle& h, const void* buffer, uint16_t count, uint16_t& done) {
  // A registered write routine takes precedence over the built-in handling of NUL and CON below.
  if (h.device && h.device->write) return h.device->write(static_cast<const uint8_t*>(buffer), count, done);
  if (std::strcmp(h.deviceName, "NUL") == 0) {
    done = count;
    return DosOk;
  }
  if (std::strcmp(h.deviceName, "CON") == 0) {
    done = static_cast<uint16_t>(std::fwrite(buffer, 1, count, stdout));
    std::fflush(stdout);
    return done == count ? DosOk : DosWriteFault;
  }
  return DosWriteFault;   // a port no module drives
}

uint16_t writeFile(Handle& h, const uint8_t* data, uint16_t count, uint16_t& done) {
  struct stat st;
  if (::fstat(h.fd, &st) != 0) return dosErrorFromErrno(errno, true);
  uint64_t oldSize = static_cast<uint64_t>(st.st_size);
  if (count == 0) {
    // A write of no bytes sets the end of the file at the position.
    if (::ftruncate(h.fd, static_cast<off_t>(h.position)) != 0) return dosErrorFromErrno(errno, true);
    dropBuffers(h, h.position < oldSize ? h.position : oldSize, UINT64_MAX);
    h.written = true;
    return DosOk;
  }
  // A DOS file ends before 4 GB; a write past that is a full disk.
  if (h.position + count > UINT32_MAX) return DosDiskFull;
  size_t total = 0;
  int failure = 0;
  size_t limit = count;
  if (shortWriteCount > 0) {
    --shortWriteCount;
    limit = shortWriteBytes < count ? shortWriteBytes : count;
  }
  while (total < limit) {
    ssize_t n = ::pwrite(h.fd, data + total, limit - total, static_cast<off_t>(h.position + total));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    total += static_cast<size_t>(n);
  }
  if (total < count && failure == 0) failure = ENOSPC;   // the host stopped short
  dropBuffers(h, h.position, h.position + count);
  if (failure) {
    // Take back what did land, so Continue can write the same bytes again and
    // the file never keeps a torn block.
    if (h.position + total > oldSize) {
      if (::ftruncate(h.fd, static_cast<off_t>(oldSize)) != 0) {
        // nothing more can be done; the error below still reports the failure
      }
    }
    return total > 0 ? uint16_t(DosDiskFull) : dosErrorFromErrno(failure, true);
  }
  h.position += count;
  h.written = true;
  done = count;
  return DosOk;
}

uint16_t readFile(Handle& h, uint8_t* out, uint16_t count, uint16_t& done) {
  if (!h.buffer) {
    h.buffer = static_cast<uint8_t*>(std::malloc(ReadBufferSize));
    if (!h.buffer) return DosReadError;
  }
  uint32_t got = 0;
  while (got < count) {
    uint64_t pos = h.position;
    if (pos >= h.bufferStart && pos < h.bufferStart + h.bufferLength) {
      uint32_t at = static_cast<uint32_t>(pos - h.bufferStart);
      uint32_t n = h.bufferLength - at;
      if (n > count - got) n = count - got;
      std::memcpy(out + got, h.buffer + at, n);
      got += n;
      h.position += n;
      continue;
    }
    // A large read goes straight to the caller: a second copy through the
    // buffer would cost as much as the read itself.
    const bool direct = count - got >= DirectReadSize;
    ssize_t n = direct ? ::pread(h.fd, out + got, count - got, static_cast<off_t>(pos))
                       : ::pread(h.fd, h.buffer, ReadBufferSize, static_cast<off_t>(pos));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      done = static_cast<uint16_t>(got);
      return dosErrorFromErrno(errno, false);
    }
    if (n == 0) break;   // the end of the file: a short read, not an error
    if (direct) {
      got += static_cast<uint32_t>(n);
      h.position += static_cast<uint64_t>(n);
      continue;
    }
    h.bufferStart = pos;
    h.bufferLength = static_cast<uint32_t>(n);
  }
  done = static_cast<uint16_t>(got);
  return DosOk;
}

}  // namespace

void closeAllHandles() {
  for (Handle& h : handles)
    if (h.used) releaseHandle(h);
  // Clears unused injections too, so they do not affect files opened later.
  readFailure = Injection{};
  writeFailure = Injection{};
  shortWriteCount = 0;
}

uint16_t dosCreate(const char* path, uint8_t attributes, int& handle) {
  return dosReport(openOrCreate(path, OpenKind::Create, attributes, OpenReadWrite, handle));
}

uint16_t dosCreateNew(const char* path, uint8_t attributes, int& handle) {
  return dosReport(openOrCreate(path, OpenKind::CreateNew, attributes, OpenReadWrite, handle));
}

uint16_t dosOpen(const char* path, uint8_t mode, int& handle) {
  return dosReport(openOrCreate(path, OpenKind::Open, 0, mode, handle));
}

uint16_t dosClose(int handle) {
  Handle* h = handleOf(handle);
  if (!h) return dosReport(DosInvalidHandle);
  uint16_t code = DosOk;
  if (h->timePending) {
    // DOS stamps the time at close, so writes after setting it do not undo it.
    time_t t = hostTimeFromDos(h->pendingDate, h->pendingTime);
    struct timespec times[2] = {{t, 0}, {t, 0}};
    // Needs the descriptor, so it must precede the close.
    if (::futimens(h->fd, times) != 0) code = dosErrorFromErrno(errno, true);
  }
  if (h->fd >= 0 && ::close(h->fd) != 0 && code == DosOk) code = dosErrorFromErrno(errno, true);
  // Stops releaseHandle from closing the number again, which might by then belong to another file.
  // The slot is freed even when an error is returned.
  h->fd = -1;
  releaseHandle(*h);
  return dosReport(code);
}

uint16_t dosRead(int handle, void* buffer, uint16_t count, uint16_t& done) {
  done = 0;
  Handle* h = handleOf(handle);
  if (!h) return dosReport(DosInvalidHandle);
  if (h->mode == OpenWrite) return dosReport(DosAccessDenied);
  uint16_t code = 0;
  // Comes after the handle and mode checks, so a call they reject does not use up an injected
  // failure. Zero-byte and device reads do.
  if (takeInjected(readFailure, code)) return dosReport(code);
  if (h->isDevice || count == 0) return DosOk;   // devices have nothing to read here
  if (!buffer) return dosReport(DosInvalidAccess);
  return dosReport(readFile(*h, static_cast<uint8_t*>(buffer), count, done));
}

uint16_t dosReadView(int handle, uint32_t count, const uint8_t*& data, uint32_t& done) {
  data = nullptr;
  done = 0;
  Handle* h = handleOf(handle);
  if (!h) return dosReport(DosInvalidHandle);
  if (h->mode == OpenWrite) return dosReport(DosAccessDenied);
  if (h->isDevice || h->viewless || !dosFileViews) return DosInvalidFunction;
  if (h->view.base == nullptr || fileViewCut(h->view)) {
    struct stat st;
    if (::fstat(h->fd, &st) != 0) return dosReport(dosErrorFromErrno(errno, false));
    const uint64_t size = uint64_t(st.st_size);
    if (h->view.base == nullptr) {
      if (size > 0 && !mapFileView(h->fd, size, h->view)) {
        h->viewless = true;
        return DosInvalidFunction;
      }
      h->viewEnd = size;
    } else if (size < h->viewEnd) {
      h->viewEnd = size;
    }
  }
  if (count == 0) return DosOk;
  uint16_t code = 0;
  if (takeInjected(readFailure, code)) return dosReport(code);
  const uint64_t at = h->position;
  if (at < h->viewEnd) {
    done = uint32_t(h->viewEnd - at < count ? h->viewEnd - at : count);
    data = h->view.base + at;
    h->position += done;
  }
  return DosOk;
}

void dosReleaseView(int handle, const uint8_t* below) {
  Handle* h = handleOf(handle);
  if (!h || h->view.base == nullptr || below < h->view.base) return;
  releaseFileView(h->view, uint64_t(below - h->view.base));
}

uint16_t dosWrite(int handle, const void* buffer, uint16_t count, uint16_t& done) {
  done = 0;
  Handle* h = handleOf(handle);
  if (!h) return dosReport(DosInvalidHandle);
  if (h->mode == OpenRead) return dosReport(DosAccessDenied);
  uint16_t code = 0;
  if (takeInjected(writeFailure, code)) return dosReport(code);
  if (count > 0 && !buffer) return dosReport(DosInvalidAccess);
  if (h->isDevice) return dosReport(writeDevice(*h, buffer, count, done));
  return dosReport(writeFile(*h, static_cast<const uint8_t*>(buffer), count, done));
}

uint16_t dosSeek(int handle, uint32_t offset, uint8_t whence, uint32_t& position) {
  Handle* h = handleOf(handle);
  if (!h) return dosReport(DosInvalidHandle);
  if (h->isDevice) {
    position = 0;
    return DosOk;
  }
  int64_t base = 0;
  int64_t distance = static_cast<int32_t>(offset);
  if (whence == SeekSet) {
    distance = offset;
  } else if (whence == SeekCur) {
    base = static_cast<int64_t>(h->position);
  } else if (whence == SeekEnd) {
    struct stat st;
    if (::fstat(h->fd, &st) != 0) return dosReport(dosErrorFromErrno(errno, false));
    base = st.st_size;
  } else {
    return dosReport(DosInvalidFunction);
  }
  int64_t target = base + distance;
  if (target < 0 || target > static_cast<int64_t>(UINT32_MAX)) return dosReport(DosSeekError);
  h->position = static_cast<uint64_t>(target);
  position = static_cast<uint32_t>(target);
  return DosOk;
}

uint16_t dosFileSize(int handle, uint32_t& size) {
  size = 0;
  Handle* h = handleOf(handle);
  if (!h) return dosReport(DosInvalidHandle);
  if (h->isDevice) return DosOk;
  struct stat st;
  if (::fstat(h->fd, &st) != 0) return dosReport(dosErrorFromErrno(errno, false));
  // Grown past 4 GB by someone else since it was opened: no size DOS can give is true.
  if (uint64_t(st.st_size) > UINT32_MAX) return dosReport(DosAccessDenied);
  size = static_cast<uint32_t>(st.st_size);
  return DosOk;
}

uint16_t dosGetFileTime(int handle, uint16_t& date, uint16_t& time) {
  date = time = 0;
  Handle* h = handleOf(handle);
  if (!h) return DosInvalidHandle;
  // The host file still has its old time until dosClose, so the pending one is answered first.
  if (h->timePending) {
    date = h->pendingDate;
    time = h->pendingTime;
    return DosOk;
  }
  if (h->isDevice) {
    dosTimeFromHost(::time(nullptr), date, time);
    return DosOk;
  }
  struct stat st;
  if (::fstat(h->fd, &st) != 0) return dosErrorFromErrno(errno, false);
  dosTimeFromHost(st.st_mtime, date, time);
  return DosOk;
}

uint16_t dosSetFileTime(int handle, uint16_t date, uint16_t time) {
  Handle* h = handleOf(handle);
  if (!h) return DosInvalidHandle;
  if (h->isDevice) return DosOk;
  h->timePending = true;
  h->pendingDate = date;
  h->pendingTime = time;
  return DosOk;
}

uint16_t dosGetDeviceInfo(int handle, uint16_t& info) {
  info = 0;
  Handle* h = handleOf(handle);
  if (!h) return DosInvalidHandle;
  if (!h->isDevice) {
    // Bits 0-5 the drive, bit 6 set while the file has not been written.
    info = static_cast<uint16_t>((h->drive & 0x3F) | (h->written ? 0 : 0x40));
    return DosOk;
  }
  uint16_t kind = 0;
  if (std::strcmp(h->deviceName, "CON") == 0) kind = 0x03;
  else if (std::strcmp(h->deviceName, "NUL") == 0) kind = 0x04;
  else if (std::strcmp(h->deviceName, "CLOCK$") == 0) kind = 0x08;
  // CON in raw mode gives 0x80 + 0x03 + 0x20 = 0xA3. For a file the 0x80 bit stays clear.
  info = static_cast<uint16_t>(0x80 | kind | (h->raw ? 0x20 : 0));
  return DosOk;
}

uint16_t dosSetDeviceInfo(int handle, uint16_t info) {
  Handle* h = handleOf(handle);
  if (!h) return DosInvalidHandle;
  // Only a device's mode can be set, and the high byte must be 0 (as DOS asks).
  if (!h->isDevice || (info & 0xFF00) != 0) return DosInvalidFunction;
  h->raw = (info & 0x20) != 0;
  return DosOk;
}

bool dosFileViews = true;

void dosInjectReadFailure(int count, uint16_t code, int after) { readFailure = Injection{count, code, after}; }
void dosInjectWriteFailure(int count, uint16_t code) { writeFailure = Injection{count, code}; }
void dosInjectShortWrite(int count, uint16_t hostBytes) {
  shortWriteCount = count;
  shortWriteBytes = hostBytes;
}
