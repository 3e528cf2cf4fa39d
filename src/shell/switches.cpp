// The command line: switch matching and the video mode switches.
#include "shell/switches.h"

#include <cstring>

#include "screen/video_modes.h"

namespace {

// Answers whether a switch was given, and turns the mode switches into a driver and mode.
// setCommandLine must run first; it keeps pointers into argv, not copies, so argv has to outlive
// every matchSwitch call.
int paramCount = 0;
char** params = nullptr;

// Parameters longer than this are compared only in their first part; no switch
// comes near it.
constexpr size_t MaxParameter = 127;

}  // namespace

void setCommandLine(int argc, char** argv) {
  paramCount = argc > 1 ? argc - 1 : 0;
  params = argc > 1 ? argv + 1 : nullptr;
}

bool switchInParameter(const char* parameter, const char* switchText) {
  char upper[MaxParameter + 1];
  size_t n = 0;
  for (; parameter[n] != 0 && n < MaxParameter; ++n) {
    char c = parameter[n];
    upper[n] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  upper[n] = 0;
  if (std::strcmp(upper, switchText) == 0) return true;
  const char* at = std::strstr(upper, switchText);
  if (at == nullptr) return false;
  // The character behind the match separates switches with a common start: in "/MC/E", "/M" is
  // followed by C and fails, while "/MC" is followed by a slash and matches.
  char after = at[std::strlen(switchText)];
  return after == 0 || after == '/';
}

bool matchSwitch(const char* switchText) {
  for (int i = 0; i < paramCount; ++i)
    if (params[i] != nullptr && switchInParameter(params[i], switchText)) return true;
  return false;
}

namespace {

struct ModeSwitch {
  const char* text;
  int index;          // entry of the mode table it forces
  int indexOnCga;     // the same for an adapter without MCGA modes
};

// In the order they are applied: a later one overrides an earlier one.
constexpr ModeSwitch ModeSwitches[] = {
    {"/C", ModeCgaMed, ModeCgaMed},   {"/M", ModeMcgaHigh, ModeCgaHigh}, {"/MC", ModeMcga256, ModeMcga256},
    {"/E", ModeEgaHigh, ModeEgaHigh}, {"/EM", ModeEgaMed, ModeEgaMed},   {"/EL", ModeEgaLow, ModeEgaLow},
    {"/V", ModeVgaHigh, ModeVgaHigh},
};

void choose(const ModeSwitch& s, int detectedDriver, int& driver, int& mode) {
  int index = detectedDriver == 2 || detectedDriver == 9 ? s.index : s.indexOnCga;
  driver = VideoModeTable[index].driver;
  mode = VideoModeTable[index].mode;
}

}  // namespace

void applyModeSwitch(const char* switchText, int detectedDriver, int& driver, int& mode) {
  for (const ModeSwitch& s : ModeSwitches)
    if (std::strcmp(s.text, switchText) == 0) choose(s, detectedDriver, driver, mode);
}

void applyModeSwitches(int detectedDriver, int& driver, int& mode) {
  for (const ModeSwitch& s : ModeSwitches)
    if (matchSwitch(s.text)) choose(s, detectedDriver, driver, mode);
}
