// Re-flowing a text to the help text area's width: words that overflow a line
// are carried into the next line of the same paragraph.
#pragma once
#include <cstdint>

#include "screen/text_table.h"

// Re-flows source into destination (capacity bytes) for lines of at most width
// pixels (measured with textWidthTabs). Headings and lines that open with a space
// or a tab are never joined to carried words; a word wider than the line stands
// alone. The result is always a closed list: when capacity runs out it ends
// after the last line that fitted, and the result is false.
bool formatText(StringList source, uint8_t* destination, uint32_t capacity, int width);
