// The help viewer: a text re-flowed to the work area, paged and scrolled by
// keys and the scroll bar, printed with F5; also shows the about text.
#pragma once
#include <cstdint>

#include "screen/text_table.h"

// Shows source with statusText (a one-item list) on the message line, starting
// at topLine (limited to the last full page) and storing the line shown at the
// top back into it. Returns the key that ended the viewer: Esc or the key of
// the main button pressed or clicked, or 0 when the text could not be formatted
// for want of memory.
uint16_t showHelp(StringList source, StringList statusText, int& topLine);
// Whether the last showHelp ended by a click on a main button (so an Esc it
// returned is the Exit button, not the Esc key).
bool helpEndedByClick();

// The visible rows of the help text area and the drawing of one of them (for
// the viewer's page and its tests).
int helpRows();
// The screen top of row k.
int helpRowTop(int k);
