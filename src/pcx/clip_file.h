// The clip table of the loaded picture and its clip file beside the picture.
#pragma once
#include <cstddef>
#include <cstdint>

// A rectangle of the picture with the name of the PCX file it was saved as.
// On disk 22 bytes: x1, y1, x2, y2 (16-bit signed), a length byte and 12 name
// characters (zero after the name), one spare byte.
struct ClipRecord {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t name[13] = {};   // length byte, then the characters, no extension
  uint8_t spare = 0;
};

constexpr int ClipTableCapacity = 30;
constexpr size_t ClipRecordSize = 22;
constexpr size_t ClipTableSize = 2 + ClipTableCapacity * ClipRecordSize;   // 662

struct ClipTable {
  uint16_t count = 0;
  ClipRecord records[ClipTableCapacity] = {};
};

extern ClipTable clipTable;
// The picture's file name with the extension "clp" (set by each load).
extern char clipFileName[13];

// Name of a record as a C string (out holds at least 13 bytes); setting cuts at 12 characters.
void clipRecordName(const ClipRecord& record, char* out);
void setClipRecordName(ClipRecord& record, const char* name);

void parseClipRecord(const uint8_t bytes[ClipRecordSize], ClipRecord& record);
void storeClipRecord(const ClipRecord& record, uint8_t bytes[ClipRecordSize]);

void clearClipTable();
// Adds a record (corners ordered) while the table has room; false when full.
bool appendClip(const ClipRecord& record);
// Reads currentPath + name into the table (at most 662 bytes, count taken as at
// most 30). A missing or unreadable file leaves the table empty; false then.
bool readClipFile(const char* name);
// Writes the count and the records in use to path, replacing an old file only
// once the new one is complete. Disk errors go through the disk error box.
bool writeClipFile(const char* path);
