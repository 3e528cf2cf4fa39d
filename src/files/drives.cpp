// The drives that exist and the start-up directory of the file selection.
#include <cstdio>
#include <cstring>

#include "files/listing.h"
#include "platform/dos/dos.h"

char driveLetters[27] = {};
int lastDriveIndex = -1;

bool driveExists(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return false;
  int noted = dosGetDrive();
  dosSetDrive(letter - 'A');
  bool became = dosGetDrive() == letter - 'A';
  dosSetDrive(noted);
  takeResultCode();
  return became;
}

void findDrives() {
  std::memset(driveLetters, 0, sizeof driveLetters);
  int count = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (driveExists(letter)) driveLetters[count++] = letter;
  lastDriveIndex = count - 1;
}

void initFileSelection() {
  freeListing();
  char dir[CurrentPathMax + 1] = {};
  int drive = dosGetDrive();
  if (dosGetCurrentDir(0, dir, sizeof dir) != DosOk) dir[0] = 0;
  takeResultCode();
  char full[CurrentPathMax + 8];
  std::snprintf(full, sizeof full, "%c:\\%s", char('A' + drive), dir);
  // A directory too deep for the path text starts the dialog at the drive's root.
  if (std::strlen(full) >= CurrentPathMax) full[3] = 0;
  std::memcpy(currentPath, full, std::strlen(full) + 1);
  withTrailingBackslash(currentPath, sizeof currentPath);
  findDrives();
}
