// The print settings: orientation, printer model and port; message boxes name the model and port ("^O", "^R").
#pragma once

// Index into PrinterNames, -1 when none is chosen; port 0..4 = LPT1, LPT2, LPT3, COM1, COM2.
// 0 portrait, 1 landscape.
extern int printOrientation;
extern int printerIndex;
extern int printerPort;
