// The clip table: clearing, appending, and its clip file read and written through DOS.
#include "pcx/clip_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/listing.h"
#include "pcx/disk_check.h"
#include "pcx/safe_file.h"
#include "platform/dos/dos.h"

ClipTable clipTable;
char clipFileName[13] = {};

namespace {
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
void put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
}  // namespace

void clipRecordName(const ClipRecord& record, char* out) {
  size_t n = std::min<size_t>(record.name[0], 12);
  std::memcpy(out, record.name + 1, n);
  out[n] = 0;
}

void setClipRecordName(ClipRecord& record, const char* name) {
  std::memset(record.name, 0, sizeof record.name);
  size_t n = std::min<size_t>(std::strlen(name), 12);
  record.name[0] = uint8_t(n);
  std::memcpy(record.name + 1, name, n);
}

void parseClipRecord(const uint8_t b[ClipRecordSize], ClipRecord& r) {
  r.x1 = int16_t(get16(b));
  r.y1 = int16_t(get16(b + 2));
  r.x2 = int16_t(get16(b + 4));
  r.y2 = int16_t(get16(b + 6));
  std::memcpy(r.name, b + 8, 13);
  r.spare = b[21];
}

void storeClipRecord(const ClipRecord& r, uint8_t b[ClipRecordSize]) {
  put16(b, uint16_t(r.x1));
  put16(b + 2, uint16_t(r.y1));
  put16(b + 4, uint16_t(r.x2));
  put16(b + 6, uint16_t(r.y2));
  std::memcpy(b + 8, r.name, 13);
  b[21] = r.spare;
}

void clearClipTable() { clipTable = ClipTable{}; }

bool appendClip(const ClipRecord& record) {
  if (clipTable.count >= ClipTableCapacity) return false;
  ClipRecord r = record;
  if (r.x1 > r.x2) std::swap(r.x1, r.x2);
  if (r.y1 > r.y2) std::swap(r.y1, r.y2);
  clipTable.records[clipTable.count++] = r;
  return true;
}

bool readClipFile(const char* name) {
  clearClipTable();
  char path[CurrentPathMax + 16];
  if (std::snprintf(path, sizeof path, "%s%s", currentPath, name) >= int(sizeof path)) return false;
  int handle = -1;
  uint8_t bytes[ClipTableSize] = {};
  uint16_t done = 0;
  takeResultCode();
  bool ok = dosOpen(path, OpenRead, handle) == DosOk;
  if (ok) {
    // The file is read whole, as far as the table reaches; a longer file is cut.
    ok = dosRead(handle, bytes, uint16_t(ClipTableSize), done) == DosOk;
    dosClose(handle);
  }
  // A clip file is a convenience beside the picture: when it cannot be read the
  // picture simply has no clips, and the load itself is not troubled by a box.
  takeResultCode();
  if (!ok) return false;
  uint16_t count = done >= 2 ? get16(bytes) : 0;
  count = std::min<uint16_t>(count, ClipTableCapacity);
  clipTable.count = count;
  for (int i = 0; i < ClipTableCapacity; ++i) parseClipRecord(bytes + 2 + i * ClipRecordSize, clipTable.records[i]);
  for (int i = 0; i < ClipTableCapacity; ++i) {
    // Names longer than the record can hold are cut, so no reader of a record
    // ever runs past its 12 characters.
    if (clipTable.records[i].name[0] > 12) clipTable.records[i].name[0] = 12;
  }
  return true;
}

bool writeClipFile(const char* path) {
  uint8_t bytes[ClipTableSize] = {};
  uint16_t count = std::min<uint16_t>(clipTable.count, ClipTableCapacity);
  put16(bytes, count);
  for (int i = 0; i < count; ++i) storeClipRecord(clipTable.records[i], bytes + 2 + i * ClipRecordSize);
  uint16_t size = uint16_t(2 + count * ClipRecordSize);

  SafeFile file;
  for (;;) {
    takeResultCode();
    safeCreate(path, file);
    uint16_t answer = checkDiskError();
    if (answer == 0) break;
    if (!isContinueAnswer(answer)) return false;
  }
  for (;;) {
    uint16_t done = 0;
    takeResultCode();
    dosWrite(file.handle, bytes, size, done);
    uint16_t answer = checkDiskError();
    if (answer == 0) break;
    if (!isContinueAnswer(answer)) {
      safeAbandon(file);
      return false;
    }
  }
  for (;;) {
    takeResultCode();
    safeCommit(file);
    uint16_t answer = checkDiskError();
    if (answer == 0) return true;
    if (!isContinueAnswer(answer)) {
      safeAbandon(file);
      return false;
    }
  }
}
