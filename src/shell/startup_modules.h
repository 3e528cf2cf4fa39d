// Bringing the program's modules into their initial state, in the order they
// depend on each other, and the texts start-up prints.
#pragma once

// Every module's initial state, before the command line is looked at.
void initModules();
// "Version 1.00": the about text's version line without its formatting code,
// at most 15 characters.
const char* versionText();

