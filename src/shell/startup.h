// The program's main sequence: module start-up, switches, adapter detection,
// graphics, the main loop and the way out.
#pragma once

int programMain(int argc, char** argv);

// Text-mode answers of the informational switches, written to stdout.
void printVersionLine();
void printUsageScreen();
