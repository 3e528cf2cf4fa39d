// Manual clip: the crosshair, the rubber band fixed by Insert or a click, Tab
// through the remembered clips, Enter to save the rectangle, and the offer to
// keep the new clips in the picture's clip file on the way out.
#include <cstdio>
#include <cstring>

#include "clip/clip.h"
#include "clip/clip_save.h"
#include "clip/manual_clip_state.h"
#include "image/view.h"
#include "screen/text_table.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace {

// Takes the motion since the last look as seen, so the next reading starts from here.
void settleMotion() {
  uint16_t buttons = 0;
  int16_t dx = 0, dy = 0;
  readMotion(buttons, dx, dy);
}

void setUp(ManualClip& s) {
  GetLineSettings(s.savedLine);
  s.atStart = clipTable;
  std::snprintf(s.pathAtStart, sizeof s.pathAtStart, "%s", currentPath);
  readMouse(s.lastButtons, s.mouseX, s.mouseY);
  settleMotion();
  computeScrollState();
  drawClipScreen();
  drawOverView();
  s.px = viewWindow.width / 2;
  s.py = viewWindow.rows / 2;
  s.current.x1 = -1;
  startBlink(s.blink, SolidPattern);
}

void showHint(ManualClip& s) {
  const int wanted = s.dragging ? 1 : 0;
  if (s.hintShown == wanted) return;
  drawOnScreen();
  showMessageLine(listView(ManualClipHints, wanted));
  drawOverView();
  s.hintShown = wanted;
}

ClipEvent waitForEvent(ManualClip& s) {
  ClipEvent e;
  for (;;) {
    e.key = readKeyNoWait();
    e.buttons = s.lastButtons;
    e.dx = e.dy = 0;
    readMotion(e.buttons, e.dx, e.dy);
    if (e.key != 0 || e.dx != 0 || e.dy != 0 || e.buttons != s.lastButtons) break;
    if (s.dragging) blinkStep(s.blink, dragRect(s));
  }
  waitReleaseBriefly();
  return e;
}

void startOrEndDrag(ManualClip& s) {
  if (!s.dragging) {
    s.dragging = true;
    s.recall = 0;
    redrawView();
    s.markShown = false;
    s.current.x1 = static_cast<int16_t>(s.px);
    s.mx = s.px;
    s.my = s.py;
    startBlink(s.blink, SolidPattern);
    return;
  }
  s.dragging = false;
  s.marked = true;
  s.current.x1 = static_cast<int16_t>(s.px);
  s.current.y1 = static_cast<int16_t>(s.py);
  s.current.x2 = static_cast<int16_t>(s.mx);
  s.current.y2 = static_cast<int16_t>(s.my);
  drawPictureRect(dragRect(s), s.blink.pattern);
  s.markShown = true;
  s.markPattern = s.blink.pattern;
  s.blink.pattern = SolidPattern;
}

void recallNext(ManualClip& s) {
  s.recall = s.recall >= clipTable.count ? 1 : s.recall + 1;
  if (s.markShown) drawPictureRect(rectOf(s.current), s.markPattern);
  s.current = clipTable.records[s.recall - 1];
  s.markPattern = s.blink.dashes;
  drawPictureRect(rectOf(s.current), s.markPattern);
  s.markShown = true;
  s.marked = true;
}

// Enter: the rectangle saved under a name from the dialog and added to the
// table. False when the user wants no further clip.
bool saveMarked(ManualClip& s) {
  drawOnScreen();
  SetLineStyle(s.savedLine.lineStyle, s.savedLine.upattern, s.savedLine.thickness);
  setMousePos(s.mouseX, s.mouseY);
  ClipRecord record = s.current;
  // A rectangle of its own has no name yet; a recalled one offers the name it was saved as.
  if (s.recall == 0) setClipRecordName(record, "");
  if (saveClipAs(record)) appendClip(record);
  if (!askClipAnother(s.redrawMain)) return false;
  // The dialogs drew over the message line and the title bar, and the mouse may
  // have moved while they waited.
  s.hintShown = -1;
  s.sizeLeft = -1;
  s.markShown = false;
  settleMotion();
  startBlink(s.blink, SolidPattern);
  drawOverView();
  redrawManualView(s);
  return true;
}

bool tableChanged(const ClipTable& before) {
  if (clipTable.count != before.count) return true;
  uint8_t a[ClipRecordSize], b[ClipRecordSize];
  for (int i = 0; i < clipTable.count; ++i) {
    storeClipRecord(clipTable.records[i], a);
    storeClipRecord(before.records[i], b);
    if (std::memcmp(a, b, sizeof a) != 0) return true;
  }
  return false;
}

// The closing question: Yes keeps the table and writes it where the picture's
// directory was when manual clip began; anything else puts the table back as it was.
void offerClipFile(ManualClip& s) {
  if (!tableChanged(s.atStart)) return;
  const bool fresh = s.atStart.count == 0;
  showMessageLine(listView(ManualClipHints, fresh ? 2 : 3));
  const uint16_t answer = messageBox(-1, -1, fresh ? MsgSaveClipData : MsgAddClipData, true);
  if (keyChar(answer) != 'Y') {
    clipTable = s.atStart;
    return;
  }
  char path[CurrentPathMax + 16];
  if (std::snprintf(path, sizeof path, "%s%s", s.pathAtStart, clipFileName) < int(sizeof path))
    writeClipFile(path);
}

void leave(ManualClip& s) {
  setMousePos(s.mouseX, s.mouseY);
  SetLineStyle(s.savedLine.lineStyle, s.savedLine.upattern, s.savedLine.thickness);
  drawOnScreen();
  offerClipFile(s);
}

}  // namespace

int manualClip(MainRedraw redrawMain) {
  if (!pictureLoaded()) return 0;
  ManualClip s;
  s.redrawMain = redrawMain;
  setUp(s);
  for (;;) {
    if (s.dragging) blinkStep(s.blink, dragRect(s));
    else drawCrosshair(s.px, s.py);
    showHint(s);
    const ClipEvent e = waitForEvent(s);
    if (e.key == keyInsert) s.lastButtons = e.buttons;
    if (s.dragging) unblink(s.blink, dragRect(s));
    else drawCrosshair(s.px, s.py);
    if (e.buttons != s.lastButtons || e.key == keyInsert) startOrEndDrag(s);
    moveByEvent(s, e);
    if (e.key == keyAltC) {
      clearClipTable();
    } else if (e.key == keyTab && !s.dragging && clipTable.count > 0) {
      recallNext(s);
    } else if (e.key == keyEnter && !s.dragging && s.marked) {
      if (!saveMarked(s)) break;
    } else if (e.key == keyEsc) {
      break;
    }
  }
  leave(s);
  return 0;
}
