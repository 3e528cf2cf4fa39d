// Fuzzes the PCX reader with arbitrary files: the whole load through the DOS
// layer in every video mode, without the boxes and the screen around it, and the
// clip file reader.
// The decoder and the row conversions on their own are fuzz_pcx_decode's; the
// heap is small so that a header promising a huge picture costs one failed
// allocation, not a long blank fill.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/listing.h"
#include "image/huge.h"
#include "image/image_ops.h"
#include "image/palette.h"
#include "pcx/clip_file.h"
#include "pcx/disk_check.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_reader.h"
#include "platform/cores/cores.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/video/adapter.h"
#include "screen/layout.h"
#include "screen/video_modes.h"

namespace {
// Writes each input to a temporary drive C and reads it back three ways: row by row through the
// decoder and the conversions, as a whole picture through loadPcx, and as a clip file. The drive,
// heap, video state and palettes are set up once and shared by all inputs, so a run also meets the
// state left by the one before. Queued keys and a fixed disk error answer keep the loader from
// waiting for a user.
std::string hostDir;

uint16_t cancelEverything(uint16_t) { return 0x2E43; }

// The reader without its screen work: the colour question answered from the
// input, no boxes drawn.
bool continueLoad = true;
bool askQuietly() { return continueLoad; }
void nothing() {}
void noProgress(int, int) {}

bool setUp() {
  // Each input is written as a file: in memory where the host has a place for
  // that, since rewriting a file on disk flushes it on every close.
  char shm[] = "/dev/shm/vantoly-fuzz-pcx-XXXXXX";
  char tmp[] = "/tmp/vantoly-fuzz-pcx-XXXXXX";
  const char* dir = ::mkdtemp(shm);
  if (dir == nullptr) dir = ::mkdtemp(tmp);
  if (dir == nullptr) return false;
  hostDir = dir;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(hostDir, ignored);
  });
  const std::string map = "C=" + hostDir;
  char error[128];
  if (!dosInit(map.c_str(), error, sizeof error)) return false;
  setDiskErrorPrompt(cancelEverything);
  std::snprintf(currentPath, sizeof currentPath, "C:\\");
  heapInit(size_t(4) << 20);
  initHugeBlocks();
  videoReset(AdapterConfig{});
  mouseInstall(false);
  initVideoDrivers();
  registerGraphics();
  buildStartPalettes();
  initPalettes();
  initPcxState();
  pcxLoadScreen = PcxLoadScreen{askQuietly, nothing, noProgress, nothing, nothing};
  return true;
}

// The mode's driver, mode number and image operations, as graphics set-up
// installs them, without entering graphics: the reader only reads them.
void chooseMode(int index) {
  currentDriver = VideoModeTable[index].driver;
  currentMode = VideoModeTable[index].mode;
  currentModeIndex = index;
  chooseImageOps(currentDriver, currentMode);
}

void loadWhole(const uint8_t* data, size_t size) {
  // A picture is laid out for its mode: the program lets it go on every change
  // of mode, and so does this.
  const int mode = size > 70 ? data[70] % VideoModeCount : 0;
  if (mode != currentModeIndex) releasePicture();
  chooseMode(mode);
  continueLoad = size <= 71 || (data[71] & 1) == 0;
  // Inputs with byte 72 odd load on all the host's cores, the others on one:
  // the parts are the same code either way, and one core spares the cost of
  // handing them out.
  coreLimit = size > 72 && (data[72] & 1) != 0 ? 0 : 1;
  std::snprintf(currentFileName, sizeof currentFileName, "F");
  const bool loaded = loadPcx("F");
  if (loaded && (imageBuffer == nullptr || imageBufferSize < 4)) std::abort();
  if (imageBuffer != nullptr) {
    volatile uint8_t sink = imageOps.getPixel(currentHeader.Xmax, currentHeader.Ymax);
    sink = imageOps.getPixel(0, 0);
    (void)sink;
  }
}

void writeHostFile(const char* name, const uint8_t* data, size_t size) {
  FILE* f = std::fopen((hostDir + "/" + name).c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = setUp();
  if (!ready) std::abort();
  writeHostFile("F.PCX", data, size);
  loadWhole(data, size);
  writeHostFile("F.CLP", data, size);
  readClipFile("F.CLP");
  if (clipTable.count > ClipTableCapacity) std::abort();
  for (const ClipRecord& r : clipTable.records)
    if (r.name[0] > 12) std::abort();
  return 0;
}
