// What manual and auto clip share around the picture: saving a rectangle through
// the save dialog, the question whether to clip another, and the view redrawn
// after a scroll.
#pragma once
#include <cstdint>

#include "clip/clip.h"
#include "clip/clip_draw.h"
#include "pcx/clip_file.h"

// Orders the corners and cuts the rectangle to the picture; false when nothing
// of it lies inside (a clip remembered from another picture of the same name).
bool cutToPicture(ClipRecord& record);
// The save dialog on the record's name, then the rectangle written under the name
// chosen. True when the file was written; record then holds that name and the
// corners as written. A rectangle wholly outside the picture is refused with the beep.
bool saveClipAs(ClipRecord& record);
// "Want to clip another?" over the main screen drawn whole, which is drawn whole
// again after the answer; true for Yes.
bool askClipAnother(MainRedraw redrawMain);

PictureRect rectOf(const ClipRecord& record);

// The scroll bars, the view at the scroll position and both thumbs, drawn on
// the screen; leaves the drawing on the screen (copy mode).
void drawClipScreen();
// After the scroll position changed: the view drawn again, the outline (if any)
// on it in its pattern, and both thumbs placed. Leaves the drawing over the view.
void redrawClipView(const PictureRect* outline, uint16_t pattern);
