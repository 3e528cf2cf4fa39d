// Storage of the print settings.
#include "ui/printer_choice.h"

int printOrientation = 0;
int printerIndex = -1;
int printerPort = 0;
