// The print settings kept between runs: three words after the executable image
// of "VANTOLY.EXE" in the current directory, or, when there is no such file,
// the same six bytes in the user's configuration folder.
//
//   trailer offset 0  printOrientation  (0-1,  default 0)
//   trailer offset 2  printerIndex      (-1-14, default -1)
//   trailer offset 4  printerPort       (0-4,  default 0)
//
// Words are little-endian. The image ends at (pages - 1) * 512 + lastPageBytes,
// or pages * 512 when lastPageBytes is 0 (header words at offsets 4 and 2).
#pragma once
#include <cstdint>

constexpr int SettingsBytes = 6;
constexpr const char* ProgramFileName = "VANTOLY.EXE";
constexpr const char* SettingsFileName = "settings";

// End of the executable image from the header's two words.
uint32_t imageEnd(uint16_t lastPageBytes, uint16_t pages);
// The six bytes into the print settings; a value outside its range gives the default.
void takeSettings(const uint8_t bytes[SettingsBytes]);
// The print settings as six bytes.
void packSettings(uint8_t bytes[SettingsBytes]);

// Start-up: the settings from the program file, else from the configuration
// file; the defaults stay where neither holds them. A problem with the file is
// reported on stderr and leaves the defaults.
void readSettingsTrailer();
// Exit: the settings into the program file, its date and time kept, else into
// the configuration file. False when they could not be kept; the file is then
// as it was and stderr says why.
bool writeSettingsTrailer();
