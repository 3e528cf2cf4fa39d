// The printer models a user can choose and the ports a printer can hang on:
// what the print job hands to the engine for each of them.
#pragma once
#include <cstdint>

constexpr int PrinterModelCount = 15;
constexpr int PortCount = 5;

// Model n is item n of PrinterNames.
struct PrinterModel {
  uint16_t printerCode = 0;
  uint16_t resolutionCode = 0;
};
extern const PrinterModel PrinterModels[PrinterModelCount];

// Port n is dialog button ButtonLpt1 + n.
struct PortCode {
  char hotkey = 0;          // the underlined letter of its button
  uint16_t deviceCode = 0;  // for setPrinterPort
};
extern const PortCode PortCodes[PortCount];

// The port whose hotkey is the character (either case), -1 for none.
int portOfHotkey(char c);
