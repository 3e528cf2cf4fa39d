// A one-line text field with a blinking cursor, edited in place until an end key or a click.
#pragma once
#include <cstdint>

#include "screen/rect.h"

constexpr int EditFieldMax = 64;   // characters the field holds at most

// The keys that end editing: Tab, Shift+Tab, Esc, Enter, Up, Down, PgUp, PgDn, F1, F9.
extern const uint16_t FieldEndKeys[11];

// Edits text (a buffer of at least EditFieldMax + 1 bytes) at (x, y): printable
// characters are upper-cased and typed over (Insert toggles inserting), the
// cursor moves with the arrows, Home and End. Ends on a key of FieldEndKeys or a
// left click inside one of hotRects; returns the last key read (0 for a click
// without one). The text never grows wider than width pixels.
uint16_t editField(int x, int y, int fieldRole, int textRole, int& cursor, char* text, int width,
                   const Rect* hotRects, int hotCount);
