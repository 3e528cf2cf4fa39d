// The directory listing: path components, then sorted sub-directories, then
// sorted PCX files, as one string list in a block of at most 8 KB.
#include "files/listing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/memory/heap.h"

char currentPath[CurrentPathMax + 1] = {};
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

// Items compare byte by byte; a text that is a prefix of another sorts first.
int compareItems(const uint8_t* a, const uint8_t* b) {
  size_t n = std::min<size_t>(a[0], b[0]);
  int c = std::memcmp(a + 1, b + 1, n);
  if (c != 0) return c;
  return int(a[0]) - int(b[0]);
}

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

// Sorted insertion into the section that starts at item sectionStart.
void insertSorted(size_t sectionStart, uint8_t mark, const char* text, size_t length) {
  uint8_t item[256];
  size_t size = 1 + (mark != 0 ? 1 : 0) + length;
  if (length > 253 || listingCount >= maxListingEntries || listingUsed + size > listingBlockSize) return;
  item[0] = uint8_t(size - 1);
  size_t o = 1;
  if (mark != 0) item[o++] = mark;
  std::memcpy(item + o, text, length);
  size_t at = sectionStart;
  while (listingBlock[at] != EndMark && compareItems(listingBlock + at, item) < 0) at += 1 + listingBlock[at];
  std::memmove(listingBlock + at + size, listingBlock + at, listingUsed - at);
  std::memcpy(listingBlock + at, item, size);
  listingUsed += size;
  ++listingCount;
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

  char pattern[CurrentPathMax + 8];
  size_t sectionStart = listingUsed - 1;
  if (std::snprintf(pattern, sizeof pattern, "%s*.*", path) < int(sizeof pattern)) {
    FindData found;
    for (uint16_t code = dosFindFirst(pattern, 0x1F, found); code == DosOk; code = dosFindNext(found)) {
      if (found.attribute == AttrDirectory && !isDotEntry(found.name))
        insertSorted(sectionStart, DirItemMark, found.name, std::strlen(found.name));
    }
    dosFindClose(found);
  }
  size_t filesStart = listingUsed - 1;
  if (std::snprintf(pattern, sizeof pattern, "%s*.PCX", path) < int(sizeof pattern)) {
    FindData found;
    for (uint16_t code = dosFindFirst(pattern, 0x1F, found); code == DosOk; code = dosFindNext(found)) {
      size_t n = std::strlen(found.name);
      if (found.attribute != AttrDirectory) {
        const char* dot = std::strchr(found.name, '.');
        if (dot != nullptr) n = size_t(dot - found.name);
      }
      insertSorted(filesStart, 0, found.name, n);
    }
    dosFindClose(found);
  }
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
