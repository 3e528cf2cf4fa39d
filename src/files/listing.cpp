// The directory listing: path components, then sorted sub-directories, then
// sorted PCX files, as one string list in a block of at most 8 KB.
#include "files/listing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/memory/heap.h"
#include "ui/message_values.h"

char currentPath[CurrentPathMax + 1] = {};

// Handed to the message lines where the path is defined, so "^P" shows this very
// buffer in every run, whether start-up ran or not.
static const bool pathHandedDown = (messageValues.path = currentPath, true);

uint8_t* listingBlock = nullptr;
size_t listingBlockSize = 0;
int listingCount = 0;
int pathEntryCount = 0;
int maxListingEntries = 0;

namespace {
constexpr size_t ListingBlockMax = 8192;
constexpr size_t LargestItem = 14;   // length byte, mark, 8 + 1 + 3 characters
constexpr uint8_t EndMark = 255;

size_t listingUsed = 0;   // bytes in use, end marker included

// Offset of item index (or of the end marker).
size_t itemOffset(int index) {
  size_t at = 0;
  for (int i = 0; i < index && listingBlock[at] != EndMark; ++i) at += 1 + listingBlock[at];
  return at;
}

void appendItem(uint8_t mark, const char* text, size_t length) {
  size_t size = 1 + (mark != 0 ? 1 : 0) + length;
  // The end marker must still fit behind the item; path items are not counted
  // against the entry limit, but never pass the block.
  if (length > 253 || listingUsed + size > listingBlockSize) return;
  uint8_t* p = listingBlock + listingUsed - 1;
  *p++ = uint8_t(size - 1);
  if (mark != 0) *p++ = mark;
  std::memcpy(p, text, length);
  p[length] = EndMark;
  listingUsed += size;
  ++listingCount;
}

struct Found {
  char name[13] = {};
  size_t length = 0;
};

void remember(Found& f, const char* name, size_t length) {
  f.length = std::min<size_t>(length, 12);
  std::memcpy(f.name, name, f.length);
}

bool lessFound(const Found& a, const Found& b) {
  const int c = std::memcmp(a.name, b.name, std::min(a.length, b.length));
  return c != 0 ? c < 0 : a.length < b.length;
}

// How many of the first n entries fit, by count and by bytes (overhead: length byte and mark).
int takeWhileRoom(const Found* entries, int n, size_t overhead) {
  int taken = 0;
  size_t used = listingUsed;
  while (taken < n && listingCount + taken < maxListingEntries) {
    const size_t size = entries[taken].length + overhead;
    if (used + size > listingBlockSize) break;
    used += size;
    ++taken;
  }
  return taken;
}

bool isDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }
}  // namespace

void freeListing() {
  heapFree(listingBlock, listingBlockSize);
  listingBlock = nullptr;
  listingBlockSize = 0;
  listingUsed = 0;
  listingCount = 0;
  pathEntryCount = 0;
  maxListingEntries = 0;
}

void buildListing(const char* path) {
  freeListing();
  size_t size = std::min(ListingBlockMax, heapLargestFree());
  listingBlock = size > 0 ? static_cast<uint8_t*>(heapAlloc(size)) : nullptr;
  if (listingBlock == nullptr) return;
  listingBlockSize = size;
  maxListingEntries = int(size / LargestItem);
  listingBlock[0] = EndMark;
  listingUsed = 1;

  for (const char* p = path; *p != 0;) {
    const char* end = std::strchr(p, '\\');
    size_t n = end != nullptr ? size_t(end - p) : std::strlen(p);
    if (n > 0) appendItem(PathItemMark, p, n);
    p += n;
    if (*p == '\\') ++p;
  }
  pathEntryCount = listingCount;

  // One search over every entry serves both sections: the directories use up
  // the room first, then the pictures in the order the search found them.
  char pattern[CurrentPathMax + 8];
  if (std::snprintf(pattern, sizeof pattern, "%s*.*", path) >= int(sizeof pattern)) return;
  static Found dirs[ListingBlockMax / LargestItem], files[ListingBlockMax / LargestItem];
  int dirCount = 0, fileCount = 0;
  FindData found;
  for (uint16_t code = dosFindFirst(pattern, 0x1F, found); code == DosOk; code = dosFindNext(found)) {
    if (found.attribute == AttrDirectory && !isDotEntry(found.name) && dirCount < maxListingEntries)
      remember(dirs[dirCount++], found.name, std::strlen(found.name));
    const char* dot = std::strchr(found.name, '.');
    if (dot == nullptr || std::strcmp(dot, ".PCX") != 0 || fileCount >= maxListingEntries) continue;
    // A directory named like a picture keeps its whole name.
    const size_t n = found.attribute == AttrDirectory ? std::strlen(found.name) : size_t(dot - found.name);
    remember(files[fileCount++], found.name, n);
  }
  dosFindClose(found);
  // Room is given in the order the search found the entries, directories first;
  // each section is then sorted, which gives what insertion in that order gives.
  dirCount = takeWhileRoom(dirs, dirCount, 2);
  std::sort(dirs, dirs + dirCount, lessFound);
  for (int i = 0; i < dirCount; ++i) appendItem(DirItemMark, dirs[i].name, dirs[i].length);
  fileCount = takeWhileRoom(files, fileCount, 1);
  std::sort(files, files + fileCount, lessFound);
  for (int i = 0; i < fileCount; ++i) appendItem(0, files[i].name, files[i].length);
  // The searches end with "no more files"; that is no error for anyone to report.
  takeResultCode();
}

bool listingItem(int index, char* out, size_t outSize) {
  if (outSize == 0) return false;
  out[0] = 0;
  if (listingBlock == nullptr || index < 0 || index >= listingCount) return false;
  size_t at = itemOffset(index);
  size_t n = std::min<size_t>(listingBlock[at], outSize - 1);
  std::memcpy(out, listingBlock + at + 1, n);
  out[n] = 0;
  return true;
}

bool fileExists(const char* path) {
  // A wildcard names no one file: the search would find some other entry, and a
  // save under a typed "R*" would ask to replace a file that is not there.
  if (std::strpbrk(path, "*?") != nullptr) return false;
  FindData found;
  bool any = dosFindFirst(path, 0x1F, found) == DosOk;
  dosFindClose(found);
  takeResultCode();
  return any;
}

void setExtension(char* name, size_t nameSize, const char* extension) {
  if (nameSize == 0) return;
  size_t n = std::strlen(name);
  char* dot = std::strchr(name, '.');
  size_t stem = dot != nullptr ? size_t(dot - name) : n;
  std::snprintf(name + stem, nameSize - stem, ".%s", extension);
}

void withTrailingBackslash(char* path, size_t pathSize) {
  size_t n = std::strlen(path);
  if (n == 0 || path[n - 1] == '\\' || n + 1 >= pathSize) return;
  path[n] = '\\';
  path[n + 1] = 0;
}
