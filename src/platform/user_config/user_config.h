// Small files the program keeps for the user between runs, in the user's
// configuration folder: $XDG_CONFIG_HOME/vantoly, else ~/.config/vantoly.
#pragma once
#include <cstddef>
#include <cstdint>

enum class UserConfigResult : uint8_t { Ok, Absent, Failed };

// Reads at most size bytes of the named file; got is how many there were.
// Absent when the file (or the folder) does not exist; Failed with a message
// for anything else.
UserConfigResult userConfigRead(const char* name, uint8_t* data, size_t size, size_t& got,
                                char* error, size_t errorSize);
// Writes the named file whole: the bytes go to a new file in the folder, which
// is renamed over the old one only once it is complete, so a failure leaves the
// old file as it was. The folder is made when missing. False with a message.
bool userConfigWrite(const char* name, const uint8_t* data, size_t size, char* error, size_t errorSize);
// The folder's host path, or false when neither variable gives one (tests, messages).
bool userConfigFolder(char* out, size_t outSize);
