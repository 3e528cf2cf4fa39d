// Display adapter detection with the corrections for displays the program cannot use.
#pragma once

struct AdapterChoice {
  int detected = 0;   // corrected library driver: 1, 2, 3, 9; anything else none
  int driver = -1;    // default driver and mode for it (-1: none)
  int mode = 0;
};

// The library's detection answer corrected by what the video BIOS tells about
// the attached display.
int correctedAdapter(int libraryDriver);
// Detects, corrects, sets the availability flags and picks the default mode.
AdapterChoice detectAdapter();
