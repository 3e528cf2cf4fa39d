// Parsing the lines of a test script into commands for the headless host.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

enum class ScriptOp : uint8_t {
  None,        // blank line or comment
  Key, Type, Mouse, Down, Up, Click, ShiftDown, ShiftUp, Ticks, Shot,
};

struct ScriptCommand {
  ScriptOp op = ScriptOp::None;
  uint16_t key = 0;        // Key: BIOS key code
  uint8_t keyShift = 0;    // Key: Shift/Ctrl/Alt the key is pressed with
  int x = 0, y = 0;        // Mouse, Click: screen pixel
  uint16_t button = 1;     // Down, Up, Click: 1 left, 2 right, 4 middle
  uint32_t count = 0;      // Ticks
  std::string text;        // Type: the characters; Shot: the file name
};

// Parses one line (without its line end; a trailing CR is ignored). On failure
// returns false and a short reason in error.
bool parseScriptLine(const char* line, size_t length, ScriptCommand& out,
                     char* error, size_t errorSize);

// The key code and modifiers of a key name as the key command takes it
// ("Esc", "Alt+X", "Kp4", "a", "0x4B34"); false for an unknown name.
bool scriptKeyByName(const char* name, size_t length, uint16_t& code, uint8_t& shift);
