// Error texts: turns the result code of the last file or device operation into a short message.
#pragma once
#include <cstdint>

// The current error text (at most 35 characters), empty when there is nothing to report.
constexpr int ErrorTextMax = 35;
extern char ErrorText[ErrorTextMax + 1];

// Reads and clears the DOS layer's result code, sets ErrorText from it (empty for 0)
// and returns ErrorText.
const char* takeErrorText();
// The table text of a code ("Unknown Error." for codes not in it, "" for 0).
const char* errorTextOf(uint16_t code);
// Sets ErrorText directly (cut to 35 characters), for the reader's own errors.
void setErrorText(const char* text);
