// The host menu shell's service: the signature and settings block loaded from
// the host file, interrupt 60h, and the block's write-back.
#include "platform/host_shell/host_shell.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "platform/host/host_write.h"

namespace {

struct Shell {
  bool loaded = false;
  std::string path;
  size_t fileSize = 0;                          // what the file held when loaded
  uint8_t memory[HostSignatureSize + HostBlockMax] = {};
  uint8_t original[HostSignatureSize + HostBlockMax] = {};
  size_t size = 0;                              // signature and block as kept
};

Shell shell;
bool exitHookInstalled = false;

// What the 60h vector points at: the resident part's entry, which is no IRET,
// padded for checks that read a driver header behind a vector.
constexpr uint8_t ServiceEntry[32] = {0xFB, 0x80, 0xFC, 0x02};

// The block goes back in place: the file is the shell's, which may hold it
// open; only what the program changed differs, and a file that gained the
// padding of a short block grows by it.
void writeBack() {
  if (!shell.loaded) return;
  shell.loaded = false;
  bool grew = shell.size > shell.fileSize;
  if (!grew && std::memcmp(shell.memory, shell.original, shell.size) == 0) return;
  int fd = ::open(shell.path.c_str(), O_WRONLY | O_CLOEXEC);
  bool ok = fd >= 0 && hostWriteAll(fd, shell.memory, shell.size) == shell.size;
  int saved = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok)
    std::fprintf(stderr, "vantoly: VANTOLY_HOST: %s: the settings block is not written back: %s\n",
                 shell.path.c_str(), std::strerror(saved));
}

void writeBackAtExit() { writeBack(); }

bool loadFile(const char* path, char* error, size_t errorSize) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    std::snprintf(error, errorSize, "%s: %s", path, std::strerror(errno));
    return false;
  }
  uint8_t extra = 0;
  size_t n = std::fread(shell.memory, 1, sizeof shell.memory, f);
  bool longer = std::fread(&extra, 1, 1, f) == 1;
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    std::snprintf(error, errorSize, "%s: cannot be read", path);
    return false;
  }
  if (n < HostSignatureSize || longer) {
    std::snprintf(error, errorSize, "%s: holds %s bytes; the 8-byte signature and a block of up to %zu bytes fit",
                  path, longer ? "too many" : "too few", HostBlockMax);
    return false;
  }
  shell.fileSize = n;
  shell.size = n < HostSignatureSize + HostBlockMin ? HostSignatureSize + HostBlockMin : n;
  std::memcpy(shell.original, shell.memory, sizeof shell.memory);
  return true;
}

}  // namespace

bool hostShellStart(const char* path, char* error, size_t errorSize) {
  writeBack();
  shell = Shell{};
  dosSetVector(0x60, nullptr);
  if (path == nullptr || path[0] == 0) return true;
  if (!loadFile(path, error, errorSize)) {
    shell = Shell{};
    return false;
  }
  shell.path = path;
  shell.loaded = true;
  dosSetVector(0x60, ServiceEntry);
  // The block reaches its file however the program ends.
  if (!exitHookInstalled) {
    std::atexit(writeBackAtExit);
    exitHookInstalled = true;
  }
  return true;
}

void hostShellStop() {
  writeBack();
  dosSetVector(0x60, nullptr);
}

void hostShellInterrupt(HostShellRegs& regs) {
  if (!shell.loaded || dosGetVector(0x60) != ServiceEntry) return;
  if (regs.ah == 2) regs.esbx = shell.memory;
  else if (regs.ah == 0) regs.esbx = shell.memory + HostSignatureSize;
}
