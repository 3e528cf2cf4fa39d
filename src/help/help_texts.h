// The help text and the about text, both shown by the help viewer.
#pragma once
#include <cstdint>

#include "screen/text_table.h"

// A line whose first byte is this is a heading: centred on screen and on paper.
constexpr uint8_t HeadingByte = 3;

extern const StringList HelpText;    // 265 lines of at most 67 characters
extern const StringList AboutText;   // 13 lines; line 1 (from 0) is the version
