// Fuzzes the PCX reader with arbitrary files: the decoder with every family's row
// conversion, the whole load in four modes (boxes answered by queued keys), and
// the clip file reader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/listing.h"
#include "image/huge.h"
#include "image/image_ops.h"
#include "image/palette.h"
#include "pcx/clip_file.h"
#include "pcx/disk_check.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_io.h"
#include "pcx/pcx_reader.h"
#include "pcx/row_convert.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/video/adapter.h"
#include "screen/layout.h"
#include "screen/video_modes.h"

namespace {
std::string hostDir;

uint16_t cancelEverything(uint16_t) { return 0x2E43; }

bool setUp() {
  char pattern[] = "/tmp/vantoly-fuzz-pcx-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return false;
  hostDir = pattern;
  const std::string map = "C=" + hostDir;
  char error[128];
  if (!dosInit(map.c_str(), error, sizeof error)) return false;
  setDiskErrorPrompt(cancelEverything);
  std::snprintf(currentPath, sizeof currentPath, "C:\\");
  heapInit(size_t(24) << 20);
  initHugeBlocks();
  videoReset(AdapterConfig{});
  mouseInstall(false);
  initVideoDrivers();
  registerGraphics();
  buildStartPalettes();
  initPalettes();
  initPcxState();
  return true;
}

int modeEntered = -1;
void enterMode(int index) {
  if (index == modeEntered) return;
  releasePicture();
  if (graphicsActive()) leaveGraphics();
  if (!enterVideoMode(index)) std::abort();
  chooseImageOps(currentDriver, currentMode);
  computeLayout();
  modeEntered = index;
}

void loadWhole(const uint8_t* data, size_t size) {
  static const int modes[4] = {ModeVgaHigh, ModeMcga256, ModeCgaMed, ModeCgaHigh};
  enterMode(modes[size > 70 ? data[70] & 3 : 0]);
  keyboardClear();
  // The colour warning and the error box each take one answer.
  for (int i = 0; i < 4; ++i) keyboardPush(0x184F);
  std::snprintf(currentFileName, sizeof currentFileName, "F");
  const bool loaded = loadPcx("F");
  if (loaded && (imageBuffer == nullptr || imageBufferSize < 4)) std::abort();
  if (imageBuffer != nullptr) {
    volatile uint8_t sink = imageOps.getPixel(currentHeader.Xmax, currentHeader.Ymax);
    sink = imageOps.getPixel(0, 0);
    (void)sink;
  }
  keyboardClear();
}

void writeHostFile(const char* name, const uint8_t* data, size_t size) {
  FILE* f = std::fopen((hostDir + "/" + name).c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// Decodes up to a few rows the way the reader does, converting each for every family.
void decodeRows(const uint8_t* data, size_t size) {
  uint8_t bytes[PcxHeaderSize] = {};
  std::memcpy(bytes, data, size < PcxHeaderSize ? size : PcxHeaderSize);
  PcxHeader h;
  parsePcxHeader(bytes, h);
  const int32_t w = int32_t(h.Xmax) - h.Xmin + 1;
  const uint32_t lineBytes = uint32_t(h.NPlanes) * h.BytesPerLine;
  if (w < 1 || w > 32767 || h.NPlanes == 0 || h.BitsPerPixel == 0 || lineBytes > PcxLineMax ||
      uint32_t(h.BytesPerLine) * 8 < uint32_t(w) * h.BitsPerPixel)
    return;   // the reader refuses such headers
  int handle = -1;
  if (dosOpen("C:\\F.PCX", OpenRead, handle) != DosOk) std::abort();
  uint16_t done = 0;
  dosRead(handle, bytes, uint16_t(PcxHeaderSize), done);
  startPcxInput(handle);
  static std::vector<uint8_t> line(PcxLineMax + 1), row;
  const int bits = h.BitsPerPixel * h.NPlanes;
  for (int y = 0; y < 4; ++y) {
    const bool whole = decodePcxLine(line.data(), lineBytes);
    for (uint8_t family = 0; family < 4; ++family) {
      const int ppb = family == 3 ? 1 : family == 2 ? 4 : 8;
      const int planes = family == 0 ? (bits < 4 ? bits : 4) : 1;
      const uint32_t rowBytes = family == 3 ? uint32_t(w) : ((uint32_t(w) + 7) & ~7u) / uint32_t(ppb) * uint32_t(planes);
      RowJob job;
      job.line = line.data();
      job.lineBytes = lineBytes;
      job.bytesPerLine = h.BytesPerLine;
      job.planes = h.NPlanes;
      job.width = uint16_t(w);
      job.bufferPlanes = uint8_t(planes);
      job.planeRowBytes = uint16_t(rowBytes / uint32_t(planes));
      job.rowBytes = rowBytes;
      row.assign(rowBytes, 0);
      chooseRowConvert(family, pixelFormatOf(h.BitsPerPixel, h.NPlanes))(job, row.data());
    }
    if (!whole) break;
  }
  dosClose(handle);
  takeResultCode();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = setUp();
  if (!ready) std::abort();
  writeHostFile("F.PCX", data, size);
  decodeRows(data, size);
  loadWhole(data, size);
  writeHostFile("F.CLP", data, size);
  readClipFile("F.CLP");
  if (clipTable.count > ClipTableCapacity) std::abort();
  for (const ClipRecord& r : clipTable.records)
    if (r.name[0] > 12) std::abort();
  return 0;
}
