// The headless host's pieces that tests drive directly.
#pragma once
#include <cstddef>
#include <cstdint>

// Loads a script from text (file name used in messages). False with a message
// naming the line when a line cannot be parsed.
bool scriptLoad(const char* name, const char* text, size_t length, char* error, size_t errorSize);
// Lines left to run (multi-step commands in progress count as one).
size_t scriptLinesLeft();
// Exit code the runner ends the program with when the script is over while
// the program waits, or after a virtual hour without taking input.
constexpr int ScriptEndExitCode = 250;
// Polls without input after which the runner lets a tick pass or runs a line.
constexpr int ScriptSpinPolls = 64;
// Ticks a program may spin without taking input before the run is stopped.
constexpr uint32_t ScriptSpinTickLimit = 65536;
