// The command line: switch matching and the video mode switches.
#pragma once

// Keeps the program's parameters (argv[1..argc-1]) for matchSwitch.
void setCommandLine(int argc, char** argv);
// True when the switch (upper case) occurs in the parameter: equal to it after
// upper-casing a-z, or its first occurrence ends the parameter or is followed by "/".
bool switchInParameter(const char* parameter, const char* switchText);
// True when the switch occurs in any parameter.
bool matchSwitch(const char* switchText);

// Applies "/C", "/M", "/MC", "/E", "/EM", "/EL", "/V" in that order to the
// chosen driver and mode; detectedDriver decides what "/M" means.
void applyModeSwitches(int detectedDriver, int& driver, int& mode);
// What one of those switches forces, applied alone (the host shell's video preference).
void applyModeSwitch(const char* switchText, int detectedDriver, int& driver, int& mode);
