// The two dialogs of the print settings: the orientation of the printout, and
// the printer model with the port it is hooked to.
#pragma once
#include <cstdint>

// Portrait or landscape; the setting changes only on Ok or Enter. Returns 0.
uint16_t pageSetupDialog(int& orientation);
// The model list and the five ports; both settings change only on Ok or
// Enter. Returns the Enter key when confirmed, 0 when cancelled.
uint16_t choosePrinterDialog(int& index, int& port);
