// Directory searches (find first / find next). Each search takes a snapshot of
// its matches when it starts, so searches can nest and a directory changing
// under a search cannot upset it.
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "platform/dos/dos_internal.h"

namespace {

constexpr int MaxSearches = 16;

struct Search {
  bool used = false;
  unsigned generation = 0;
  unsigned long lastUse = 0;
  std::vector<FindData> results;
  size_t next = 0;
};

Search searches[MaxSearches];
unsigned long useClock = 0;

// A search the program leaves unfinished (a test for one file, say) is reclaimed
// when all slots are busy: the one touched longest ago goes.
int takeSlot() {
  int pick = 0;
  for (int i = 0; i < MaxSearches; ++i) {
    if (!searches[i].used) { pick = i; break; }
    if (searches[i].lastUse < searches[pick].lastUse) pick = i;
  }
  Search& s = searches[pick];
  s.used = true;
  s.generation = (s.generation + 1) % 0x7FFFFFu;
  s.lastUse = ++useClock;
  s.results.clear();
  s.next = 0;
  return pick;
}

Search* searchOf(const FindData& found) {
  if (found.search < 0) return nullptr;
  int slot = found.search % MaxSearches;
  unsigned generation = static_cast<unsigned>(found.search / MaxSearches);
  Search& s = searches[slot];
  if (!s.used || s.generation != generation) return nullptr;
  return &s;
}

bool wanted(uint8_t attribute, uint8_t mask) {
  // Hidden, system and directory entries only when the mask asks for them.
  return (attribute & (AttrHidden | AttrSystem | AttrDirectory) & ~mask) == 0;
}

void addEntry(std::vector<FindData>& out, const char* name, const struct stat& st, uint8_t attribute) {
  FindData f;
  f.attribute = attribute;
  dosTimeFromHost(st.st_mtime, f.date, f.time);
  if (!(attribute & AttrDirectory))
    f.size = st.st_size > static_cast<off_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(st.st_size);
  std::memcpy(f.name, name, std::strlen(name) + 1);
  out.push_back(f);
}

uint16_t collect(const DosPath& path, uint8_t mask, std::vector<FindData>& out) {
  std::string hostDir;
  if (uint16_t code = resolveHostDir(path, path.count - 1, hostDir)) return code;
  const char* pattern = path.parts[path.count - 1];
  if ((mask & ~(AttrReadOnly | AttrArchive)) == AttrVolume) return DosOk;   // no volume labels here
  struct stat st;
  if (path.count > 1 && (mask & AttrDirectory) && ::stat(hostDir.c_str(), &st) == 0) {
    // Every directory but the root holds "." and "..", listed first.
    if (dosNameMatches(pattern, ".")) addEntry(out, ".", st, AttrDirectory);
    if (dosNameMatches(pattern, "..")) addEntry(out, "..", st, AttrDirectory);
  }
  std::vector<HostEntry> entries;
  if (uint16_t code = listHostDir(hostDir, entries)) return code;
  for (const HostEntry& e : entries) {
    if (!dosNameMatches(pattern, e.dosName)) continue;
    HostNode node;
    // Links out of the drive, sockets, pipes and devices are not shown at all.
    if (examineHostEntry(path.drive, hostDir, e.hostName, node)) continue;
    if (::stat(node.hostPath.c_str(), &st) != 0) continue;
    uint8_t attribute = hostAttributes(st, node.hostPath, e.hidden);
    if (wanted(attribute, mask)) addEntry(out, e.dosName, st, attribute);
  }
  return DosOk;
}

}  // namespace

void resetSearches() {
  for (Search& s : searches) {
    s.used = false;
    s.results.clear();
    s.results.shrink_to_fit();
  }
}

uint16_t dosFindFirst(const char* pattern, uint8_t attributes, FindData& found) {
  found = FindData{};
  DosPath path;
  uint16_t code = parseDosPath(pattern, true, path);
  if (code) return code == DosFileNotFound ? uint16_t(DosPathNotFound) : code;
  if (path.count == 0) return DosNoMoreFiles;   // "C:\" names no entry
  int slot = takeSlot();
  Search& s = searches[slot];
  code = collect(path, attributes, s.results);
  if (code || s.results.empty()) {
    s.used = false;
    return code ? code : uint16_t(DosNoMoreFiles);
  }
  found.search = static_cast<int>(s.generation) * MaxSearches + slot;
  return dosFindNext(found);
}

uint16_t dosFindNext(FindData& found) {
  Search* s = searchOf(found);
  if (!s) {
    found.search = -1;
    return DosNoMoreFiles;
  }
  if (s->next >= s->results.size()) {
    s->used = false;
    found.search = -1;
    return DosNoMoreFiles;
  }
  int search = found.search;
  found = s->results[s->next++];
  found.search = search;
  s->lastUse = ++useClock;
  return DosOk;
}

void dosFindClose(FindData& found) {
  if (Search* s = searchOf(found)) s->used = false;
  found.search = -1;
}
