// Shared state and helpers of the DOS layer's own files (not for program code).
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

constexpr int DosDriveCount = 26;
constexpr int DosMaxDepth = 32;       // directories below a drive's root
constexpr size_t DosMaxPathText = 127;

// A DOS path taken apart: its drive and its names from the root down, each an
// upper-case 8.3 name ("PICS", "CAT.PCX"). "." and ".." are already resolved.
struct DosPath {
  int drive = 0;   // 0 = A
  int count = 0;
  char parts[DosMaxDepth][13] = {};
};

struct DosDrive {
  bool mapped = false;
  std::string hostRoot;   // real path of the host directory, no trailing slash except "/"
  DosPath cwd;            // current directory of the drive
};

extern DosDrive dosDrives[DosDriveCount];
extern int dosCurrentDrive;

// Records a failure as the pending result code and hands the code back.
uint16_t dosReport(uint16_t code);

// ---- names (dos_names.cpp)
// Upper-cases one name typed by the program and checks it against the DOS rules;
// over-long parts are cut to 8.3. Wildcards "?" and "*" only when allowWild.
// Returns 0, or 3 for a character DOS refuses, 2 for a wildcard where none may be.
uint16_t makeDosName(const char* text, size_t length, bool allowWild, char out[13]);
// True when a host name is itself a valid 8.3 name (once upper-cased); out gets it.
bool hostNameIs83(const char* hostName, char out[13]);
// The alias stem of a host name that is not 8.3: base (at most 6 characters) and extension.
void aliasStem(const char* hostName, char base[7], char ext[4]);
// 8.3 wildcard match in the manner of DOS directory searches ("*" fills the field).
bool dosNameMatches(const char* pattern, const char* name);
// Device name (CON, PRN, LPT1...) ignoring any extension; out gets the bare name.
bool isDeviceName(const char* name83, char out[9]);

// Splits text into a DosPath against the current directories. The last name may
// hold wildcards when lastIsPattern. Returns 0, 15 for a drive not mapped, 3 for
// a bad character, too deep a path or ".." above the root.
uint16_t parseDosPath(const char* text, bool lastIsPattern, DosPath& out);
void formatDosPath(const DosPath& path, int count, char* out, size_t outSize);

// ---- host side (dos_host.cpp)
struct HostEntry {
  std::string hostName;
  char dosName[13] = {};
  bool hidden = false;
};
// Every entry of a host directory ("." and ".." left out) with its DOS name;
// aliases are numbered over the sorted host names, valid 8.3 names first claiming
// their own name, so an unchanged directory always shows the same aliases.
uint16_t listHostDir(const std::string& hostDir, std::vector<HostEntry>& out);

struct HostNode {
  bool exists = false;
  bool isDir = false;
  std::string hostPath;   // the entry's host path (resolved when it was a link)
  std::string hostName;   // its name in the parent directory as the host spells it
  std::string entryPath;  // parent directory + hostName, a link itself when it is one
};
// Host directory of the first count names of path, each checked to stay inside
// the drive's host directory. 3 when a name is missing or not a directory, 152
// when the drive's host directory has gone.
uint16_t resolveHostDir(const DosPath& path, int count, std::string& hostDir);
// The entry of one DOS name inside a resolved host directory. A missing entry is
// not an error (exists = false, hostPath = the name a new entry would get); an
// entry leading out of the drive gives 5.
uint16_t lookupHostEntry(int drive, const std::string& hostDir, const char* dosName, HostNode& node);
// The entry of a host name known to exist: 5 when it leads out of the drive or
// is neither a file nor a directory.
uint16_t examineHostEntry(int drive, const std::string& hostDir, const std::string& hostName, HostNode& node);
// The host path a new entry named dosName gets in a resolved host directory; 80
// when any host entry of whatever kind (a link, a FIFO, a device node, a hidden
// entry, another spelling of the name) already answers to it.
uint16_t newHostEntry(const std::string& hostDir, const char* dosName, std::string& hostPath);
// Host path for a full DOS path (the last name may be missing).
uint16_t resolveHostPath(const DosPath& path, std::string& hostDir, HostNode& node);
bool hostInsideDrive(int drive, const std::string& realPath);
uint16_t dosErrorFromErrno(int error, bool writing);

// ---- time (dos_time.cpp)
void dosTimeFromHost(time_t t, uint16_t& date, uint16_t& time);
time_t hostTimeFromDos(uint16_t date, uint16_t time);
uint8_t hostAttributes(const struct stat& st, const std::string& hostPath, bool hidden);

// ---- devices (dos_devices.cpp)
const DosDevice* findDosDevice(const char* name);
void resetDosDevices();
void resetDosVectors();
// ---- file views (dos_views.cpp)
struct FileView {
  const uint8_t* base = nullptr;   // the file from offset 0
  uint64_t length = 0;
  int slot = 0;
};
// Maps the first length bytes of fd for reading; false where the host cannot.
bool mapFileView(int fd, uint64_t length, FileView& view);
void unmapFileView(FileView& view);
// True once pages of the view were found past the file's end (the file was
// shortened meanwhile) and given zeros instead.
bool fileViewCut(const FileView& view);
// The pages wholly before offset below are not needed any more.
void releaseFileView(const FileView& view, uint64_t below);

// ---- handles and searches reset with the layer
void closeAllHandles();
void resetSearches();
