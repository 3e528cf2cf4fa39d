// The directory listing (path components, sub-directories, PCX files), drives and path helpers.
#pragma once
#include <cstddef>
#include <cstdint>

// The current directory: drive, colon, directories, always ending in a backslash.
constexpr size_t CurrentPathMax = 79;
extern char currentPath[CurrentPathMax + 1];

// Listing marks: path components begin with 127, sub-directories with 128.
enum : uint8_t { PathItemMark = 127, DirItemMark = 128 };

// DirListing: a string list (length-prefixed items closed by 255) in listingBlock.
extern uint8_t* listingBlock;
extern size_t listingBlockSize;
extern int listingCount;
extern int pathEntryCount;
extern int maxListingEntries;
extern char driveLetters[27];
extern int lastDriveIndex;

void initFileSelection();
void findDrives();
bool driveExists(char letter);
// Replaces the listing by that of path (ending in a backslash). Empty on no memory.
void buildListing(const char* path);
void freeListing();
// Item i of the listing as a C string (out holds at least 256 bytes); false past the end.
bool listingItem(int index, char* out, size_t outSize);
// True when a search for path with attribute mask 1Fh finds an entry.
bool fileExists(const char* path);
// Everything after the first "." becomes extension (a "." is added if missing).
void setExtension(char* name, size_t nameSize, const char* extension);
// Appends a backslash unless path is empty or already ends in one.
void withTrailingBackslash(char* path, size_t pathSize);
