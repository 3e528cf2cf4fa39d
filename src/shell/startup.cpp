// The program's main sequence (placeholder until the start-up module lands).
#include "shell/startup.h"

int programMain(int, char**) { return 0; }
