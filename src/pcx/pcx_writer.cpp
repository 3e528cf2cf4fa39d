// The PCX writer: a rectangle of the picture, in the current mode's layout, as a
// version 5 PCX file, written under a temporary name and put in place when complete.
#include "pcx/pcx_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/listing.h"
#include "image/image_ops.h"
#include "image/palette.h"
#include "pcx/disk_check.h"
#include "pcx/load_palettes.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_io.h"
#include "pcx/safe_file.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "screen/text_table.h"
#include "ui/input.h"
#include "ui/message_box.h"

namespace {
// Saves run from writeRect, which confirms a replacement and clamps the corners, through writeFile
// to createPcxFile, which opens outFile, writes the header and starts the buffered encoder.
// Picture rows, then the palette in the 256-colour family, pass through that encoder. outFile and
// lineBuffer are shared by every call, so only one save can be in progress. The buffer must be
// flushed before the commit, or the finished file would lack its last bytes.
SafeFile outFile;
uint8_t lineBuffer[PcxLineMax + 1];

// Starts from currentHeader, so fields not set here keep the loaded picture's values. The corners
// must be ordered and inclusive: x 10 to 20 at 8 pixels a byte gives Xmax 10 and 10 / 8 + 1 = 2
// bytes a line.
PcxHeader headerFor(const ClipRecord& r) {
  PcxHeader h = currentHeader;
  h.Version = 5;
  h.BitsPerPixel = uint8_t(8 / pixelsPerByte);
  h.Xmin = h.Ymin = 0;
  h.Xmax = int16_t(r.x2 - r.x1);
  h.Ymax = int16_t(r.y2 - r.y1);
  h.HDpi = uint16_t(GetMaxX() + 1);
  h.VDpi = uint16_t(GetMaxY() + 1);
  h.NPlanes = uint8_t(bufferPlanes);
  h.BytesPerLine = uint16_t((r.x2 - r.x1) / pixelsPerByte + 1);
  return h;
}

// The rectangle with ordered corners, inside the picture.
ClipRecord insidePicture(const ClipRecord& record) {
  ClipRecord r = record;
  if (r.x1 > r.x2) std::swap(r.x1, r.x2);
  if (r.y1 > r.y2) std::swap(r.y1, r.y2);
  r.x1 = std::clamp<int16_t>(r.x1, 0, currentHeader.Xmax);
  r.x2 = std::clamp<int16_t>(r.x2, 0, currentHeader.Xmax);
  r.y1 = std::clamp<int16_t>(r.y1, 0, currentHeader.Ymax);
  r.y2 = std::clamp<int16_t>(r.y2, 0, currentHeader.Ymax);
  return r;
}

// A one-row rectangle skips the progress bar, whose last row would be 0.
bool writeRows(const ClipRecord& r) {
  for (int y = r.y1; y <= r.y2; ++y) {
    imageOps.copyRect(r.x1, y, r.x2, y, lineBuffer);
    if (!encodePcxLine(lineBuffer)) return false;
    if (r.y2 > r.y1) progressBar(y - r.y1, r.y2 - r.y1);
  }
  return true;
}

bool writeFile(const ClipRecord& r) {
  const PcxHeader h = headerFor(r);
  char path[CurrentPathMax + 24];
  char name[13];
  clipRecordName(r, name);
  // snprintf returns the length it needed, so a result of sizeof path or more means the path was
  // cut short.
  if (std::snprintf(path, sizeof path, "%s%s", currentPath, name) >= int(sizeof path)) {
    setResultCode(DosPathNotFound);
    pcxStatus = int16_t(checkDiskError());
    return false;
  }
  if (!createPcxFile(path, h)) return false;
  bool ok = writeRows(r) && flushPcxBuffer();
  if (ok && currentModeFamily() == FamilyByte256) ok = writePalette256() && flushPcxBuffer();
  // The commit comes last, so a failure in any earlier step abandons the temporary file and leaves
  // an existing picture as it was.
  if (ok) ok = withDiskRetry([] { safeCommit(outFile); });
  if (!ok) safeAbandon(outFile);
  return ok;
}
}  // namespace

bool createPcxFile(const char* pathWithoutExtension, const PcxHeader& header) {
  char path[CurrentPathMax + 24];
  if (std::snprintf(path, sizeof path, "%s.PCX", pathWithoutExtension) >= int(sizeof path)) {
    setResultCode(DosPathNotFound);
    pcxStatus = int16_t(checkDiskError());
    return false;
  }
  if (!withDiskRetry([&] { safeCreate(path, outFile); })) return false;
  uint8_t bytes[PcxHeaderSize];
  storePcxHeader(header, bytes);
  // The header goes straight to the handle, so it must be written before the encoder starts
  // buffering rows.
  if (!withDiskRetry([&] {
        uint16_t done = 0;
        dosWrite(outFile.handle, bytes, uint16_t(PcxHeaderSize), done);
      })) {
    safeAbandon(outFile);
    return false;
  }
  startPcxOutput(outFile.handle, uint32_t(header.NPlanes) * header.BytesPerLine);
  return true;
}

// The bytes may still be buffered on return; the caller flushes them.
bool writePalette256() {
  if (!writePcxByte(12)) return false;
  for (uint8_t b : palette256)
    if (!writePcxByte(b)) return false;
  return true;
}

// currentFileName is borrowed so that the message boxes name the file being saved, and is put back
// whether the save succeeds, fails or is declined.
bool writeRect(const ClipRecord& record) {
  if (imageBuffer == nullptr) return false;
  char saved[FileNameMax + 1];
  std::memcpy(saved, currentFileName, sizeof saved);
  clipRecordName(record, currentFileName);
  pcxStatus = PcxOk;

  bool ok = false;
  char path[CurrentPathMax + 24];
  // Stays true when there is nothing to replace; otherwise only the key R goes ahead.
  bool asked = true;
  if (std::snprintf(path, sizeof path, "%s%s.PCX", currentPath, currentFileName) < int(sizeof path) &&
      fileExists(path))
    asked = keyChar(messageBox(-1, -1, MsgConfirmReplace, true)) == 'R';
  if (asked) {
    messageBox(-1, -1, MsgSaving, false);
    ClipRecord r = insidePicture(record);
    ok = writeFile(r);
  }
  hidePointer();
  std::memcpy(currentFileName, saved, sizeof saved);
  return ok;
}
