// The user's configuration folder: finding it, reading a file from it, and
// replacing a file in it in one step.
#include "platform/user_config/user_config.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/host_write.h"

namespace {

constexpr const char* ProgramFolder = "vantoly";

// A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules
// say; without HOME the password database names the home folder.
bool baseFolder(std::string& out) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') {
    out = xdg;
    return true;
  }
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    // The entry lives in static storage of the library, so home stays valid only until the next
    // password lookup; it is copied into out below, before any other call.
    const struct passwd* pw = ::getpwuid(::getuid());
    home = pw && pw->pw_dir && pw->pw_dir[0] == '/' ? pw->pw_dir : nullptr;
  }
  if (!home) return false;
  out = std::string(home) + "/.config";
  return true;
}

// Trailing slashes are cut before the program's folder is added: "/home/u/.config/" gives
// "/home/u/.config/vantoly". makeFolders relies on this form, as it splits the path at the last
// slash.
bool folderPath(std::string& out) {
  if (!baseFolder(out)) return false;
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  out += '/';
  out += ProgramFolder;
  return true;
}

// A name that already exists counts as made, so repeated calls succeed; on failure errno is left
// for the caller's message.
bool makeFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0 || errno == EEXIST) return true;
  return false;
}

// The base folder and the program's folder inside it; a base folder that has to
// be made is the user's own (0700), as the base directory rules ask.
bool makeFolders(const std::string& folder) {
  std::string base = folder.substr(0, folder.rfind('/'));
  struct stat st;
  if (::stat(base.c_str(), &st) != 0) {
    // Searching from 1 skips the leading slash, which would otherwise give an empty first part.
    // "/home/u/.config" is made as "/home", "/home/u" and then the whole, where find returns npos
    // and only that last one gets 0700.
    size_t from = 1;
    for (;;) {
      size_t slash = base.find('/', from);
      std::string part = base.substr(0, slash);
      if (!makeFolder(part, slash == std::string::npos ? 0700 : 0755)) return false;
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
  }
  return makeFolder(folder, 0755);
}

void describe(char* error, size_t errorSize, const std::string& path, const char* what, int code) {
  std::snprintf(error, errorSize, "%s: %s: %s", path.c_str(), what, std::strerror(code));
}

}  // namespace

bool userConfigFolder(char* out, size_t outSize) {
  std::string folder;
  // A length equal to outSize is refused too, as the terminating zero needs a byte: 20 characters
  // need an outSize of 21.
  if (!folderPath(folder) || folder.size() >= outSize) return false;
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  return true;
}

UserConfigResult userConfigRead(const char* name, uint8_t* data, size_t size, size_t& got,
                                char* error, size_t errorSize) {
  got = 0;
  std::string path;
  if (!folderPath(path)) {
    std::snprintf(error, errorSize, "no configuration folder: neither XDG_CONFIG_HOME nor HOME names one");
    return UserConfigResult::Failed;
  }
  path += '/';
  path += name;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return UserConfigResult::Absent;
    describe(error, errorSize, path, "cannot be opened", errno);
    return UserConfigResult::Failed;
  }
  // One read may deliver less than asked, so it repeats until the buffer is full or the file ends.
  // A file longer than size is cut there and still gives Ok.
  while (got < size) {
    ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may change errno.
      int code = errno;
      ::close(fd);
      describe(error, errorSize, path, "cannot be read", code);
      got = 0;
      return UserConfigResult::Failed;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return UserConfigResult::Ok;
}

bool userConfigWrite(const char* name, const uint8_t* data, size_t size, char* error, size_t errorSize) {
  std::string folder;
  if (!folderPath(folder)) {
    std::snprintf(error, errorSize, "no configuration folder: neither XDG_CONFIG_HOME nor HOME names one");
    return false;
  }
  if (!makeFolders(folder)) {
    describe(error, errorSize, folder, "cannot be made", errno);
    return false;
  }
  std::string target = folder + '/' + name;
  // The temporary file sits beside the target because rename cannot cross file systems; mkstemp
  // puts the name it chose into temp itself.
  std::string temp = target + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    describe(error, errorSize, folder, "no file can be written there", errno);
    return false;
  }
  // The data is synced before the rename, so the target's name does not pass to contents still
  // waiting to reach the disk.
  bool ok = hostWriteAll(fd, data, size) == size && ::fsync(fd) == 0;
  int code = errno;
  // Close can report a late write error, which must also stop the rename; an earlier failure keeps
  // its own code.
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    describe(error, errorSize, target, "cannot be written", code);
  }
  return ok;
}
