// DOS names: the 8.3 rules, aliases for host names, wildcard matching and the
// parsing of DOS paths against the drives' current directories.
#include <cstring>

#include "platform/dos/dos_internal.h"

namespace {

// Turns path text from a program into checked upper-case names, and fits or compares names for
// host directories. parseDosPath chooses the drive, starts at its root or its current directory
// and passes each component to makeDosName, which writes straight into the path being built. Host
// names go through hostNameIs83 when they already fit, while aliasStem squeezes those that do not.
// The drive table and current drive are only read here, so a failed parse leaves the layer's state
// as it was.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Characters DOS accepts in a file name (letters are upper-cased before the test).
bool isNameChar(char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  // strchr also finds the string's terminator, so without the second test a NUL would pass as a
  // name character.
  return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != '\0';
}

constexpr const char* DeviceNames[] = {"CON", "AUX", "PRN", "NUL", "LPT1", "LPT2", "LPT3",
                                       "COM1", "COM2", "COM3", "COM4", "CLOCK$"};

}  // namespace

// Excess characters are still checked, then dropped: "longfilename.text" gives "LONGFILE.TEX", and
// "READ." gives "READ". out is written only on success.
uint16_t makeDosName(const char* text, size_t length, bool allowWild, char out[13]) {
  char base[9] = {}, ext[4] = {};
  size_t baseLen = 0, extLen = 0;
  bool inExt = false, wild = false;
  for (size_t i = 0; i < length; ++i) {
    char c = upper(text[i]);
    if (c == '.') {
      if (inExt) return DosPathNotFound;   // a second dot
      inExt = true;
      continue;
    }
    if (c == '?' || c == '*') {
      wild = true;
    } else if (!isNameChar(c)) {
      return DosPathNotFound;
    }
    if (!inExt) {
      if (baseLen < 8) base[baseLen++] = c;
    } else if (extLen < 3) {
      ext[extLen++] = c;
    }
  }
  if (baseLen == 0) return DosPathNotFound;
  // Tested after the whole name, so a bad character or an empty base is reported before a
  // misplaced wildcard.
  if (wild && !allowWild) return DosFileNotFound;
  std::memcpy(out, base, baseLen);
  size_t n = baseLen;
  if (extLen) {
    out[n++] = '.';
    std::memcpy(out + n, ext, extLen);
    n += extLen;
  }
  out[n] = '\0';
  return DosOk;
}

// Strict where makeDosName cuts: ".profile", "README." and "a.b.c" are all refused. out may be
// half written when the result is false.
bool hostNameIs83(const char* hostName, char out[13]) {
  size_t len = std::strlen(hostName);
  if (len == 0 || len > 12) return false;
  const char* dot = std::strchr(hostName, '.');
  size_t baseLen = dot ? static_cast<size_t>(dot - hostName) : len;
  size_t extLen = dot ? len - baseLen - 1 : 0;
  if (baseLen == 0 || baseLen > 8 || extLen > 3 || (dot && extLen == 0)) return false;
  for (size_t i = 0; i < len; ++i) {
    if (hostName + i == dot) { out[i] = '.'; continue; }
    char c = upper(hostName[i]);
    if (!isNameChar(c)) return false;
    out[i] = c;
  }
  out[len] = '\0';
  return true;
}

// The last dot starts the extension: "archive.tar.gz" gives "ARCHIV" and "GZ", while ".bashrc"
// gives "BASHRC" and no extension.
void aliasStem(const char* hostName, char base[7], char ext[4]) {
  while (*hostName == '.') ++hostName;
  const char* lastDot = std::strrchr(hostName, '.');
  if (lastDot && lastDot[1] == '\0') lastDot = nullptr;
  size_t baseLen = 0, extLen = 0;
  // Spaces and dots vanish from an alias; other characters DOS refuses become "_".
  auto take = [](char c, char* into, size_t& n, size_t max) {
    if (n >= max || c == ' ' || c == '.') return;
    c = upper(c);
    // Works byte by byte, so a UTF-8 letter of two bytes becomes two underscores.
    into[n++] = isNameChar(c) ? c : '_';
  };
  for (const char* p = hostName; *p && p != lastDot; ++p) take(*p, base, baseLen, 6);
  if (lastDot)
    for (const char* p = lastDot + 1; *p; ++p) take(*p, ext, extLen, 3);
  if (baseLen == 0) base[baseLen++] = '_';
  base[baseLen] = '\0';
  ext[extLen] = '\0';
}

bool dosNameMatches(const char* pattern, const char* name) {
  // Both names are laid out in the 11 fields of a directory entry, "*" filling
  // the rest of its field with "?"; "." and ".." fill the name field themselves.
  auto layOut = [](const char* s, char fields[11], bool expandStar) {
    std::memset(fields, ' ', 11);
    // Read as a separator, the dot would leave all eleven fields blank.
    if (std::strcmp(s, ".") == 0 || std::strcmp(s, "..") == 0) {
      std::memcpy(fields, s, std::strlen(s));
      return;
    }
    int pos = 0, limit = 8;
    for (; *s; ++s) {
      if (*s == '.') { pos = 8; limit = 11; continue; }
      if (*s == '*' && expandStar) {
        while (pos < limit) fields[pos++] = '?';
        continue;
      }
      if (pos < limit) fields[pos++] = *s;
    }
  };
  char p[11], n[11];
  layOut(pattern, p, true);
  layOut(name, n, false);
  for (int i = 0; i < 11; ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

bool isDeviceName(const char* name83, char out[9]) {
  char bare[9] = {};
  size_t i = 0;
  for (; name83[i] && name83[i] != '.' && i < 8; ++i) bare[i] = name83[i];
  // Stopping after eight characters in mid-name means the base is too long for a device.
  if (name83[i] && name83[i] != '.') return false;
  for (const char* device : DeviceNames) {
    if (std::strcmp(device, bare) == 0) {
      std::memcpy(out, bare, sizeof bare);
      return true;
    }
  }
  return false;
}

// Builds a local copy and assigns out only at the end, so out is unchanged on failure.
uint16_t parseDosPath(const char* text, bool lastIsPattern, DosPath& out) {
  if (!text) return DosPathNotFound;
  size_t len = std::strlen(text);
  if (len == 0 || len > DosMaxPathText) return DosPathNotFound;
  int drive = dosCurrentDrive;
  const char* p = text;
  if (len >= 2 && text[1] == ':') {
    char letter = upper(text[0]);
    if (letter < 'A' || letter > 'Z') return DosPathNotFound;
    drive = letter - 'A';
    p += 2;
  }
  if (drive < 0 || drive >= DosDriveCount || !dosDrives[drive].mapped) return DosInvalidDrive;
  DosPath path;
  path.drive = drive;
  if (*p == '\\') {
    ++p;
  } else {
    path = dosDrives[drive].cwd;
    // Copying the current directory also overwrote the drive, so it is set again.
    path.drive = drive;
  }
  while (*p) {
    const char* end = std::strchr(p, '\\');
    size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    // A closing backslash does not make another component: in "\PICS\" the name PICS is still the
    // last.
    bool last = !end || end[1] == '\0';
    if (n == 0) return DosPathNotFound;   // "\\" inside a path
    if (n == 1 && p[0] == '.') {
      // stays where it is
    } else if (n == 2 && p[0] == '.' && p[1] == '.') {
      if (path.count == 0) return DosPathNotFound;   // never above the root
      --path.count;
    } else {
      // Checked before makeDosName writes to parts[count], since a relative path may start with a
      // deep current directory.
      if (path.count >= DosMaxDepth) return DosPathNotFound;
      uint16_t code = makeDosName(p, n, last && lastIsPattern, path.parts[path.count]);
      if (code == DosFileNotFound && !last) code = DosPathNotFound;
      if (code) return code;
      ++path.count;
    }
    if (!end) break;
    p = end + 1;
  }
  out = path;
  return DosOk;
}

// count may stop short of the full path: for C:\PICS\CAT.PCX, 1 gives "C:\PICS" and 0 gives "C:\".
// Text too long for out is cut but still terminated.
void formatDosPath(const DosPath& path, int count, char* out, size_t outSize) {
  if (!out || outSize == 0) return;
  size_t n = 0;
  auto put = [&](char c) {
    if (n + 1 < outSize) out[n++] = c;
  };
  put(static_cast<char>('A' + path.drive));
  put(':');
  put('\\');
  for (int i = 0; i < count && i < path.count; ++i) {
    if (i) put('\\');
    for (const char* s = path.parts[i]; *s; ++s) put(*s);
  }
  out[n] = '\0';
}
