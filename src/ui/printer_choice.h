// The printer model and port chosen for printing, as message boxes name them ("^O", "^R").
#pragma once

// Index into PrinterNames, -1 when none is chosen; port 0..4 = LPT1, LPT2, LPT3, COM1, COM2.
extern int printerIndex;
extern int printerPort;
