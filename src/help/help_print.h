// Printing the help text as plain text on the DOS printer device LPT1.
#pragma once

#include "screen/text_table.h"

// The device LPT1, opened for writing in raw mode (so no byte is translated) at
// start-up; -1 when it could not be opened (every write then reports an error).
extern int printerDeviceHandle;
void openHelpPrinter();

// Asks for the printer, then prints source unwrapped in pages of 51 lines, each
// under a header, with a progress box whose Cancel (or the C key) stops the job.
// A failed write asks Continue (write it again) or Cancel (stop the job).
void printHelp(StringList source);
