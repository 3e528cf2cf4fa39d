// Writing a whole buffer to a host file descriptor, for the services that keep
// files of their own (ports, the host shell's block, the settings file).
#pragma once
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

// Writes every byte, retrying interrupted writes; returns the count written, so
// a short count means failure with errno set (ENOSPC when the host took nothing).
inline size_t hostWriteAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}
