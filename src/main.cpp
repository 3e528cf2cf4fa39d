// Entry point: hands the command line to the program's start-up sequence.
#include "shell/startup.h"

int main(int argc, char** argv) { return programMain(argc, argv); }
