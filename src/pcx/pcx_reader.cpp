// The PCX reader: checks a file, asks about colours, builds the palettes, and
// decodes every line into the picture buffer in the current mode's layout.
//
// Nothing of the loaded picture changes until the header, the colour question
// and the palette block have all been settled; from then on the old picture is
// gone and the buffer fills row by row.
#include "pcx/pcx_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/listing.h"
#include "image/huge.h"
#include "image/image_ops.h"
#include "pcx/clip_file.h"
#include "pcx/disk_check.h"
#include "pcx/load_palettes.h"
#include "pcx/pcx_decode.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_io.h"
#include "pcx/row_convert.h"
#include "platform/cores/cores.h"
#include "platform/dos/dos.h"
#include "platform/memory/heap.h"
#include "screen/text_table.h"
#include "ui/error_text.h"
#include "ui/input.h"
#include "ui/message_box.h"

bool pcxImageReplaced = false;

namespace {
bool askMoreColoursBox() { return keyChar(messageBox(-1, -1, MsgColourWarning, true)) == 'O'; }
void showLoadingBox() { messageBox(-1, -1, MsgLoading, false); }
void showLoadErrorBox() { messageBox(-1, -1, MsgErrorText, true); }
}  // namespace

PcxLoadScreen pcxLoadScreen = {askMoreColoursBox, showLoadingBox, progressBar, showLoadErrorBox, hidePointer};

namespace {
constexpr int32_t DimensionMax = 32767;

uint8_t decodedLine[PcxLineMax + 1];

// Shown in the colour warning before such a file is refused, so it must be exact
// as far as the count can go.
uint32_t colourCount(const PcxHeader& h) {
  int exponent = int(h.BitsPerPixel) + int(h.NPlanes) - 1;
  if (exponent < 0) return 1;
  return uint32_t(1) << std::min(exponent, 31);
}

uint32_t viewableOf(int family, uint32_t colours) {
  switch (family) {
    case FamilyMono2: return std::min<uint32_t>(2, colours);
    case FamilyCga4: return std::min<uint32_t>(4, colours);
    case FamilyPlanar16: return std::min<uint32_t>(16, colours);
    default: return 256;
  }
}

// A header the reader can describe: sizes that fit, planes and bits present, and
// lines long enough for the width yet within the line buffer.
bool soundHeader(const PcxHeader& h) {
  int32_t w = int32_t(h.Xmax) - h.Xmin + 1, rows = int32_t(h.Ymax) - h.Ymin + 1;
  if (w < 1 || rows < 1 || w > DimensionMax || rows > DimensionMax) return false;
  if (h.NPlanes == 0 || h.BitsPerPixel == 0) return false;
  if (uint32_t(h.BytesPerLine) * 8 < uint32_t(w) * h.BitsPerPixel) return false;
  return uint32_t(h.NPlanes) * h.BytesPerLine <= PcxLineMax;
}

void reportLoadError() {
  if (pcxStatus != PcxNoMemory && pcxStatus != PcxNotPcx) return;
  setErrorText(listItem(PcxLoadErrorTexts, PcxNoMemory - pcxStatus).text);
  pcxLoadScreen.showLoadError();
}

bool finish(int handle, bool result) {
  reportLoadError();
  pcxLoadScreen.endLoad();
  if (handle >= 0) dosClose(handle);
  takeResultCode();
  return result;
}

// Lines whose codes are all in the input, decoded (and converted) on the host's
// cores, a few rows to a part, while one of them finds the lines of the next
// batch.
constexpr uint32_t BatchLinesMax = 1024;
// Decoded bytes a batch takes on: enough parts to share out well, few enough
// that the next batch's lines are found before the rows are done.
constexpr uint32_t BatchBytes = 1 << 20;
// Decoded bytes a part takes on; fewer in all are not worth waking the other
// cores for.
constexpr uint32_t PartBytes = 32768;
uint8_t coreLines[CoresMost][PcxLineMax + 1];

struct LineBatch {
  BufferedLine lines[BatchLinesMax];
  uint32_t firstRow = 0, count = 0, linesPerPart = 1;
  uint32_t decodeParts = 0;
  // In the same job: the next batch's lines are found, and the input done
  // with is let go.
  LineBatch* following = nullptr;
  uint32_t followingMost = 0;
  bool releases = false;
  RowJob job;
  RowConvert convert = nullptr;
  bool inPlace = false;
};
// One batch on the cores while the next is found.
LineBatch lineBatches[2];

void decodeBatchPart(void* context, uint32_t part, uint32_t core) {
  const LineBatch& b = *static_cast<const LineBatch*>(context);
  if (b.following != nullptr) {
    // The first part, which the cores take first: the longest, and one only.
    if (part == 0) {
      b.following->count = takeBufferedLines(b.job.lineBytes, b.followingMost, b.following->lines);
      return;
    }
    --part;
  }
  if (part == b.decodeParts) {
    releasePcxInput();
    return;
  }
  RowJob job = b.job;
  uint8_t* line = coreLines[core];
  job.line = line;
  const uint32_t from = part * b.linesPerPart;
  const uint32_t to = std::min(b.count, from + b.linesPerPart);
  for (uint32_t k = from; k < to; ++k) {
    uint8_t* target = imageRow(imageBuffer, rowBytes, b.firstRow + k);
    decodeRuns(b.lines[k].in, b.lines[k].avail, b.inPlace ? target : line, job.lineBytes);
    if (!b.inPlace) b.convert(job, target);
  }
}

void startBatch(LineBatch& b) {
  b.linesPerPart = std::max(1u, PartBytes / b.job.lineBytes);
  b.decodeParts = (b.count + b.linesPerPart - 1) / b.linesPerPart;
  // A job that finds the next batch's lines is followed by that batch's at once.
  const bool findsNext = b.following != nullptr;
  startOnCores(decodeBatchPart, &b, findsNext + b.decodeParts + b.releases, findsNext);
}

void blankRows(uint32_t fromRow, uint32_t rows) {
  if (fromRow >= rows) return;
  std::memset(imageRow(imageBuffer, rowBytes, fromRow), 0, size_t(rows - fromRow) * rowBytes);
}
}  // namespace

void initPcxState() {
  imageBuffer = nullptr;
  imageBufferSize = 0;
  pcxImageReplaced = false;
  clearClipTable();
}

void releasePicture() {
  hugeFree(imageBuffer, imageBufferSize);
  imageBufferSize = 0;
  clearClipTable();
}

namespace {
bool loadPicture(const char* name) {
  pcxImageReplaced = false;
  pcxStatus = PcxOk;
  const uint32_t savedColours = imageColours, savedViewable = viewableColours;
  char newClipName[13] = {};
  std::snprintf(newClipName, sizeof newClipName, "%.8s", name);
  setExtension(newClipName, sizeof newClipName, "clp");

  char path[CurrentPathMax + 24];
  int handle = -1;
  uint8_t bytes[PcxHeaderSize] = {};
  uint16_t done = 0;
  bool opened = false;
  if (std::snprintf(path, sizeof path, "%s%s.PCX", currentPath, name) < int(sizeof path)) {
    takeResultCode();
    opened = dosOpen(path, OpenRead, handle) == DosOk &&
             dosRead(handle, bytes, uint16_t(PcxHeaderSize), done) == DosOk;
  } else {
    setResultCode(DosPathNotFound);
  }
  if (!opened) {
    // Shown once: either answer ends the load with nothing changed.
    uint16_t answer = checkDiskError();
    pcxStatus = int16_t(answer);
    return finish(handle, false);
  }
  startPcxInput(handle);
  PcxHeader header;
  parsePcxHeader(bytes, header);

  // A file that is no PCX file, or whose header cannot describe a picture, is
  // refused before the colour question: the colour count such a header gives
  // means nothing ("TEXT.PCX has 32767 colors").
  if (header.Manufacturer != 10 || done < PcxHeaderSize || !soundHeader(header)) {
    pcxStatus = PcxNotPcx;
    return finish(handle, false);
  }
  const int family = currentModeFamily();
  imageColours = colourCount(header);
  viewableColours = viewableOf(family, imageColours);
  if (imageColours > viewableColours) {
    if (!pcxLoadScreen.askMoreColours()) {
      imageColours = savedColours;
      viewableColours = savedViewable;
      return finish(handle, false);
    }
  }
  if (imageColours > 256) {
    // Refused without a word: the warning said enough.
    imageColours = savedColours;
    viewableColours = savedViewable;
    return finish(handle, false);
  }
  const int bits = int(header.BitsPerPixel) * header.NPlanes;
  FilePalette filePalette;
  if (!readFilePalette(handle, header, bits, filePalette)) {
    imageColours = savedColours;
    viewableColours = savedViewable;
    return finish(handle, false);
  }

  // From here on the new picture replaces the old one.
  currentHeader = header;
  imageBits = bits;
  applyLoadPalettes(family, filePalette);
  releasePicture();
  pcxImageReplaced = true;
  std::memcpy(clipFileName, newClipName, sizeof clipFileName);
  PcxHeader& h = currentHeader;
  h.Xmax = int16_t(h.Xmax - h.Xmin);
  h.Ymax = int16_t(h.Ymax - h.Ymin);
  h.Xmin = h.Ymin = 0;
  const uint32_t width = uint32_t(h.Xmax) + 1, rows = uint32_t(h.Ymax) + 1;
  rowBytes = family == FamilyByte256 ? width : ((uint32_t(h.Xmax) + 8) & ~7u) / uint32_t(pixelsPerByte) * uint32_t(bufferPlanes);
  const uint32_t planeRowBytes = rowBytes / uint32_t(bufferPlanes);

  const uint32_t size = imageBufferBytes(rowBytes, rows);
  hugeAlloc(imageBuffer, size);
  if (imageBuffer == nullptr) {
    pcxStatus = PcxNoMemory;
    return finish(handle, false);
  }
  imageBufferSize = size;
  // The buffer's pages come in on the cores while the first part of the file
  // is read.
  heapCommitStart(imageBuffer, size);
  pcxLoadScreen.showLoading();
  readPcxInput();
  finishOnCores();

  RowJob job;
  job.line = decodedLine;
  job.lineBytes = uint32_t(h.NPlanes) * h.BytesPerLine;
  job.bytesPerLine = h.BytesPerLine;
  job.planes = h.NPlanes;
  job.width = uint16_t(width);
  job.bufferPlanes = uint8_t(bufferPlanes);
  job.planeRowBytes = uint16_t(planeRowBytes);
  job.rowBytes = rowBytes;
  const RowConvert convert = chooseRowConvert(uint8_t(conversionKind), pixelFormatOf(h.BitsPerPixel, h.NPlanes));

  setImageHeader(imageBuffer, uint16_t(planeRowBytes), uint16_t(h.Ymax));
  imageOps.selectImage(imageBuffer, screenRowBytes, uint8_t(accessDepth));
  imageOps.prepareBlit(screenRowBytes, uint8_t(accessDepth));

  // An 8-bit line in the byte layout is the row itself: decoded in place.
  const bool inPlace = conversionKind == FamilyByte256 && h.BitsPerPixel == 8 && h.NPlanes == 1 &&
                       job.lineBytes == rowBytes;
  // The lines the input holds in full are decoded on the cores while the next
  // part of the file is read and searched for the lines after them. The first
  // row (which also settles the conversion's tables) and each line that needs
  // more of the file than is there go here, one at a time.
  for (LineBatch& b : lineBatches) {
    b.job = job;
    b.convert = convert;
    b.inPlace = inPlace;
  }
  auto settle = [&](const LineBatch& b) {   // waits for the rows on the cores and shows them
    finishOnCores();
    for (uint32_t k = 0; k < b.count; ++k)
      if (rows > 1) pcxLoadScreen.showProgress(int(b.firstRow + k), int(rows - 1));
  };
  const uint32_t batchLines = std::clamp(BatchBytes / job.lineBytes, 1u, BatchLinesMax);
  auto mostFrom = [&](uint32_t row) { return std::min(rows - row, batchLines); };
  LineBatch* next = &lineBatches[0];
  bool nextTaken = false;   // next holds the lines from row on, found by the last job
  for (uint32_t row = 0; row < rows;) {
    LineBatch& batch = *next;
    if (row > 0 && !nextTaken) batch.count = takeBufferedLines(job.lineBytes, mostFrom(row), batch.lines);
    nextTaken = false;
    if (row > 0 && batch.count > 0) {
      batch.firstRow = row;
      const uint32_t after = row + batch.count;
      // The input is kept a part ahead, so that the lines after these can be
      // found while they decode.
      const bool readAhead = pcxInputReadsAhead() && readPcxInput();
      // Fewer lines than asked for: the input holds no whole line more. Then
      // the next part of the file is read while the cores decode, and the lines
      // after these are found once it has come. (The lines taken stay put until
      // the read after the next; so not when one was read ahead since they
      // were taken.)
      const bool readNow = batch.count < mostFrom(row) && !readAhead;
      LineBatch& following = &batch == &lineBatches[0] ? lineBatches[1] : lineBatches[0];
      batch.following = readNow || after >= rows ? nullptr : &following;
      batch.followingMost = after < rows ? mostFrom(after) : 0;
      batch.releases = readAhead;
      startBatch(batch);
      if (readNow && after < rows && readPcxInput()) releasePcxInput();
      settle(batch);
      nextTaken = batch.following != nullptr;
      next = &following;
      row = after;
      continue;
    }
    // The input holds no whole line: the next part of the file, and again.
    if (row > 0 && readPcxInput()) {
      releasePcxInput();
      continue;
    }
    uint8_t* target = imageRow(imageBuffer, rowBytes, row);
    bool whole = decodePcxLine(inPlace ? target : decodedLine, job.lineBytes);
    if (!whole && pcxStatus != 0) {
      // Abandoned: what was read stays, the rest is blank rather than undefined.
      blankRows(row, rows);
      return finish(handle, false);
    }
    if (!inPlace) convert(job, target);
    if (rows > 1) pcxLoadScreen.showProgress(int(row), int(rows - 1));
    ++row;
    if (!whole) {
      // The file ends early: the missing rows are blank.
      blankRows(row, rows);
      break;
    }
  }
  char clipPath[CurrentPathMax + 16];
  if (std::snprintf(clipPath, sizeof clipPath, "%s%s", currentPath, clipFileName) < int(sizeof clipPath) &&
      fileExists(clipPath))
    readClipFile(clipFileName);
  return finish(handle, true);
}
}  // namespace

bool loadPcx(const char* name) {
  char wanted[FileNameMax + 1] = {};
  std::memcpy(wanted, name, strnlen(name, FileNameMax));
  char saved[FileNameMax + 1];
  std::memcpy(saved, currentFileName, sizeof saved);
  // "^F" in the reader's messages names the file being loaded; which name the
  // picture goes by afterwards is the caller's choice.
  std::memcpy(currentFileName, wanted, sizeof wanted);
  const bool loaded = loadPicture(wanted);
  std::memcpy(currentFileName, saved, sizeof saved);
  return loaded;
}
