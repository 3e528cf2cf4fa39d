// Packed DOS dates and times from host times and back, and the DOS attributes of host files.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/dos_internal.h"

void dosTimeFromHost(time_t t, uint16_t& date, uint16_t& time) {
  struct tm local = {};
  if (!::localtime_r(&t, &local) || local.tm_year < 80) {
    date = (1 << 5) | 1;   // 1 January 1980, the earliest date DOS can hold
    time = 0;
    return;
  }
  if (local.tm_year > 80 + 127) {
    date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
    time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
    return;
  }
  date = static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

time_t hostTimeFromDos(uint16_t date, uint16_t time) {
  struct tm local = {};
  local.tm_year = 80 + (date >> 9);
  local.tm_mon = ((date >> 5) & 15) - 1;
  local.tm_mday = date & 31;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 63;
  local.tm_sec = (time & 31) * 2;
  local.tm_isdst = -1;
  return ::mktime(&local);
}

uint8_t hostAttributes(const struct stat& st, const std::string& hostPath, bool hidden) {
  uint8_t attr = hidden ? AttrHidden : 0;
  if (S_ISDIR(st.st_mode)) return static_cast<uint8_t>(attr | AttrDirectory);
  attr |= AttrArchive;
  // Read-only when nobody may write it (even root then), or the host refuses us.
  if ((st.st_mode & 0222) == 0 || ::access(hostPath.c_str(), W_OK) != 0) attr |= AttrReadOnly;
  return attr;
}
