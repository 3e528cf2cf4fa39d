// How the window brings a new frame to the screen cheaply: which rows of the
// emulated screen changed since the last frame shown, which rows of the scaled
// picture show them, and the nearest-pixel scaling of those rows.
#pragma once
#include <cstdint>

// Rows first .. end-1; empty when first >= end.
struct RowSpan { int first = 0; int end = 0; };

// The rows in which two frames of width x height 0x00RRGGBB pixels differ,
// from the first differing row to the last.
RowSpan changedRows(const uint32_t* before, const uint32_t* after, int width, int height);

// The screen row shown on picture row pictureRow when a screen of screenRows
// rows fills a picture of pictureRows rows (the one under the row's centre), and
// the picture rows that show the screen rows of span: a partial update must draw
// exactly the rows a full one would draw for them.
int screenRowOf(int pictureRow, int screenRows, int pictureRows);
RowSpan pictureRowsOf(RowSpan screen, int screenRows, int pictureRows);

// Nearest-pixel scaling of one screen row of screenWidth pixels to a picture
// row of pictureWidth pixels, each picture pixel showing the screen pixel under
// its centre (the columns follow the same rule as screenRowOf's rows).
void scaleRow(const uint32_t* screenRow, int screenWidth, uint32_t* pictureRow, int pictureWidth);
