// Saving a clip through the save dialog and the writer, the "clip another"
// question, and the view redrawn under the outlines.
#include "clip/clip_save.h"

#include <algorithm>
#include <cstring>

#include "files/file_dialog.h"
#include "files/listing.h"
#include "image/picture.h"
#include "image/view.h"
#include "pcx/pcx_writer.h"
#include "screen/text_table.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/scroll_bar.h"
#include "ui/view_keys.h"

bool cutToPicture(ClipRecord& r) {
  if (r.x1 > r.x2) std::swap(r.x1, r.x2);
  if (r.y1 > r.y2) std::swap(r.y1, r.y2);
  const int lastCol = pictureLastColumn(), lastRow = pictureLastRow();
  if (r.x2 < 0 || r.y2 < 0 || r.x1 > lastCol || r.y1 > lastRow) return false;
  r.x1 = static_cast<int16_t>(std::max<int>(r.x1, 0));
  r.y1 = static_cast<int16_t>(std::max<int>(r.y1, 0));
  r.x2 = static_cast<int16_t>(std::min<int>(r.x2, lastCol));
  r.y2 = static_cast<int16_t>(std::min<int>(r.y2, lastRow));
  return true;
}

bool saveClipAs(ClipRecord& record) {
  char name[FileNameMax + 1];
  clipRecordName(record, name);
  if (fileDialog(currentPath, name, false) != keyEnter || name[0] == 0) return false;
  ClipRecord r = record;
  setClipRecordName(r, name);
  if (!cutToPicture(r)) {
    beep();
    return false;
  }
  if (!writeRect(r)) return false;
  record = r;
  return true;
}

bool askClipAnother(MainRedraw redrawMain) {
  // The question stands over the main screen, not over what the save dialog and
  // the writer's boxes left behind.
  redrawMain(true);
  const bool again = keyChar(messageBox(-1, -1, MsgClipAnother, true)) == 'Y';
  redrawMain(true);
  return again;
}

PictureRect rectOf(const ClipRecord& r) { return PictureRect{r.x1, r.y1, r.x2, r.y2}; }

void drawClipScreen() {
  drawOnScreen();
  drawVScrollBar();
  drawHScrollBar();
  redrawView();
  placeViewThumbs();
}

void redrawClipView(const PictureRect* outline, uint16_t pattern) {
  redrawView();
  drawOverView();
  if (outline != nullptr) drawPictureRect(*outline, pattern);
  drawOnScreen();
  useLinePattern(SolidPattern);
  placeViewThumbs();
  drawOverView();
}
