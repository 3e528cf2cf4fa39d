// DOS services (interrupt 21h) over the host file system. Drives map to host
// directories; paths are DOS paths (drive letter, backslashes, upper case, 8.3
// names). Every call returns 0 or a DOS error code. The file and directory calls
// (create, open, close, read, write, seek, size, delete, rename, mkdir, chdir)
// also leave a failure as the pending result code, which takeResultCode reads and
// clears (the first failure is kept until it is taken). Searches, drives, full
// paths, file times and device information answer through their return value only,
// so a search that finds nothing never turns up later as an unrelated error.
//
// Host names show upper-cased; one that is not a valid 8.3 name shows under an
// alias (FLOORP~1.PCX) numbered over the directory's sorted host names, so an
// unchanged directory always gives the same aliases. No path reaches above a
// drive's root or, through a symbolic link, outside its host directory.
#pragma once
#include <cstddef>
#include <cstdint>

enum : uint16_t {
  DosOk = 0, DosInvalidFunction = 1, DosFileNotFound = 2, DosPathNotFound = 3,
  DosTooManyFiles = 4, DosAccessDenied = 5, DosInvalidHandle = 6,
  DosInvalidAccess = 12, DosInvalidDrive = 15, DosNotSameDevice = 17, DosNoMoreFiles = 18,
  DosFileExists = 80,
  DosReadError = 100, DosDiskFull = 101,
  DosWriteProtected = 150, DosDriveNotReady = 152, DosSeekError = 156,
  DosOutOfPaper = 159, DosWriteFault = 160, DosReadFault = 161, DosHardwareFailure = 162,
};

enum : uint8_t {
  AttrReadOnly = 0x01, AttrHidden = 0x02, AttrSystem = 0x04, AttrVolume = 0x08,
  AttrDirectory = 0x10, AttrArchive = 0x20,
};

enum : uint8_t { OpenRead = 0, OpenWrite = 1, OpenReadWrite = 2 };
enum : uint8_t { SeekSet = 0, SeekCur = 1, SeekEnd = 2 };

// Drive map: "C=/;D=/some/dir" (VANTOLY_DRIVES). Returns false and a message on a bad map.
// Starts afresh: handles closed, searches ended, devices and vectors cleared. The
// current drive and directory are the host's current directory when a drive maps
// it (the longest match), else the first drive's root.
bool dosInit(const char* driveMap, char* error, size_t errorSize);
void dosShutdown();   // closes every handle

// New files get the mode 0666 less the umask (0444 less it when read-only).
uint16_t dosCreate(const char* path, uint8_t attributes, int& handle);
// Function 5Bh, create a new file: fails with 80 when any host entry answers to the
// name, whether DOS can see it or not (a link, dangling or not, a FIFO, a device
// node, a device name), so it never opens, truncates or follows anything that was there.
uint16_t dosCreateNew(const char* path, uint8_t attributes, int& handle);
// A host file of 4 GB or more, which no DOS size or offset can reach, is refused with 5.
uint16_t dosOpen(const char* path, uint8_t mode, int& handle);
uint16_t dosClose(int handle);
// A short read at the end of the file is not an error.
uint16_t dosRead(int handle, void* buffer, uint16_t count, uint16_t& done);
// A read that hands out the file's own bytes where the host keeps them instead
// of copying them: data gets the next count bytes from the handle's position
// (fewer at the end of the file), and the position moves past them. Each byte of
// the file has one address for the handle's life, so views taken one after
// another lie one after another; they stay readable until the handle is closed,
// or until dosReleaseView lets go of the bytes before a point. A file shortened
// by someone else meanwhile reads as zeros where its bytes have gone, and its
// views end at the new end. 1 where the handle cannot be viewed (a device, a
// file the host cannot map), recorded nowhere: the caller reads instead. Other
// failures (including the injected read failures) are as for dosRead. A view of
// 0 bytes only tells whether the handle can be viewed.
uint16_t dosReadView(int handle, uint32_t count, const uint8_t*& data, uint32_t& done);
void dosReleaseView(int handle, const uint8_t* below);
// A write that the host completes only in part fails with 101 and is undone (the
// file keeps its size, the position stays), so repeating it writes intact; so does
// one that would take the file past 4 GB. A write of 0 bytes sets the end of the
// file at the position.
uint16_t dosWrite(int handle, const void* buffer, uint16_t count, uint16_t& done);
// As in DOS the offset is an unsigned 32-bit position from the start, and a signed
// (two's complement) distance from the current position or the end; 156 for a
// target before the start or past 4 GB.
uint16_t dosSeek(int handle, uint32_t offset, uint8_t whence, uint32_t& position);
uint16_t dosFileSize(int handle, uint32_t& size);
uint16_t dosDelete(const char* path);
// Replaces an existing file in one step (never a directory or a read-only file),
// so write-then-rename saves never leave a moment with neither file. The file put
// in the old one's place takes its permission bits, and its owner and group where
// the host lets the program set them. 17 across drives.
uint16_t dosRename(const char* from, const char* to);
uint16_t dosMkDir(const char* path);
// Packed DOS date and time. A time set is stamped when the handle is closed.
uint16_t dosGetFileTime(int handle, uint16_t& date, uint16_t& time);
uint16_t dosSetFileTime(int handle, uint16_t date, uint16_t time);
// IOCTL 4400h / 4401h: device information word (bit 7 device, bit 5 raw mode).
uint16_t dosGetDeviceInfo(int handle, uint16_t& info);
uint16_t dosSetDeviceInfo(int handle, uint16_t info);

struct FindData {
  uint8_t attribute = 0;
  uint16_t time = 0, date = 0;
  uint32_t size = 0;
  char name[13] = {};     // 8.3 name as DOS shows it, upper case
  int search = -1;        // the layer's own search state
};
// Find first / next with an attribute mask (hidden, system and directory
// entries are returned only when asked for). 18 when nothing (more) is found, 3
// for a bad path. Each search sees the directory as it was at find first, and
// searches can nest; one left unfinished is reclaimed when many are open, and
// dosFindClose ends one early.
uint16_t dosFindFirst(const char* pattern, uint8_t attributes, FindData& found);
uint16_t dosFindNext(FindData& found);
void dosFindClose(FindData& found);

// Drives: 0 = A.
int dosGetDrive();
uint16_t dosSetDrive(int drive);        // 15 for a drive that does not exist
bool dosDriveExists(int drive);
int dosLastDrive();                     // highest drive letter number mapped
// Current directory of a drive (0 = default, 1 = A), without drive and leading backslash.
uint16_t dosGetCurrentDir(int drive, char* out, size_t outSize);
uint16_t dosChDir(const char* path);
// Full path expansion (drive, root backslash, upper case, "." and ".." resolved).
uint16_t dosFullPath(const char* path, char* out, size_t outSize);

// Interrupt vectors: the memory the vector points at, nullptr for 0:0. An unused
// vector points at an IRET (CFh) followed by zeros. A target must hold at least 18
// bytes: a device driver's name is looked for at offset 10.
const uint8_t* dosGetVector(uint8_t interrupt);
void dosSetVector(uint8_t interrupt, const uint8_t* target);

// Devices (LPT1...): a module registers the device behind a name; writes to an
// open handle of it go to write(), which returns 0 or a DOS error code. A device
// name opens the device in any directory and with any extension; PRN is LPT1
// unless registered itself; NUL takes everything; CON writes to stdout; a write
// to a device no module drives fails with 160. Reads from devices give 0 bytes.
struct DosDevice {
  const char* name;
  uint16_t (*write)(const uint8_t* data, uint16_t count, uint16_t& done);
};
void dosRegisterDevice(const DosDevice* device);

// The pending result code (0 = none). Reading clears it.
uint16_t takeResultCode();
void setResultCode(uint16_t code);   // kept only when no code is pending
uint16_t peekResultCode();

// Host path of a DOS path (for tests and the shot command); empty on failure.
bool dosHostPath(const char* dosPath, char* out, size_t outSize);

// Tests: false makes every handle one that cannot be viewed, as on a host that
// cannot map files.
extern bool dosFileViews;
// Tests: make the next n reads / writes on any handle fail with the given code
// (reads: once `after` more reads have succeeded).
void dosInjectReadFailure(int count, uint16_t code, int after = 0);
void dosInjectWriteFailure(int count, uint16_t code);
// Tests: the host takes only hostBytes of each of the next count file writes, as a full disk does.
void dosInjectShortWrite(int count, uint16_t hostBytes);
