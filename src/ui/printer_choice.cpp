// Storage of the chosen printer model and port.
#include "ui/printer_choice.h"

int printerIndex = -1;
int printerPort = 0;
