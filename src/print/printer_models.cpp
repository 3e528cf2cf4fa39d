// The tables of printer models and ports.
#include "print/printer_models.h"

#include "print/printer_graphics.h"

// The Panasonic prints as the Epson LX does, and the two HP models alike.
const PrinterModel PrinterModels[PrinterModelCount] = {
    {0, 11},  {1, 11},  {2, 18},  {3, 11},  {4, 18},  {5, 18},  {6, 17},   {7, 18},
    {8, 19},  {9, 21},  {5, 18},  {10, 21}, {11, 25}, {100, 20}, {100, 20},
};

const PortCode PortCodes[PortCount] = {
    {'L', DeviceLpt1}, {'P', DeviceLpt2}, {'T', DeviceLpt3}, {'1', DeviceCom1}, {'2', DeviceCom2},
};

int portOfHotkey(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (int i = 0; i < PortCount; ++i)
    if (PortCodes[i].hotkey == c) return i;
  return -1;
}
