// A machine for picture tests: drive C: over a temporary directory, the program
// heap, a video mode entered, and helpers that build PCX files byte by byte.
#pragma once
#include <gtest/gtest.h>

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
#include "platform/dos_fixture.h"
#include "platform/graphics/graphics.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/video/adapter.h"
#include "screen/layout.h"
#include "screen/video_modes.h"

// Keys that answer message boxes.
constexpr uint16_t AnswerContinue = 0x184F;   // O
constexpr uint16_t AnswerCancel = 0x2E43;     // C

// One decoded line of every plane per row, encoded as a PCX file.
struct PcxPicture {
  PcxHeader header;
  std::vector<std::vector<uint8_t>> lines;
  bool palette = false;
  uint8_t marker = 12;
  uint8_t rgb[768] = {};
};

inline PcxHeader makeHeader(int bits, int planes, int width, int height, int bytesPerLine = 0) {
  PcxHeader h;
  h.Manufacturer = 10;
  h.Version = 5;
  h.Encoding = 1;
  h.BitsPerPixel = uint8_t(bits);
  h.Xmax = int16_t(width - 1);
  h.Ymax = int16_t(height - 1);
  h.NPlanes = uint8_t(planes);
  h.BytesPerLine = uint16_t(bytesPerLine != 0 ? bytesPerLine : (width * bits + 7) / 8);
  return h;
}

// An 8-bit picture with a 256-colour palette: pixel x of row y is x * step + y,
// palette byte i is i * paletteStep + paletteBase.
inline PcxPicture rampPicture(int width, int height, int step, int paletteStep, int paletteBase = 0) {
  PcxPicture p;
  p.header = makeHeader(8, 1, width, height);
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> line(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) line[size_t(x)] = uint8_t(x * step + y);
    p.lines.push_back(line);
  }
  p.palette = true;
  for (int i = 0; i < 768; ++i) p.rgb[i] = uint8_t(i * paletteStep + paletteBase);
  return p;
}

inline std::string pcxBytes(const PcxPicture& p) {
  uint8_t head[PcxHeaderSize];
  storePcxHeader(p.header, head);
  std::string out(reinterpret_cast<const char*>(head), PcxHeaderSize);
  for (const auto& line : p.lines) {
    std::vector<uint8_t> code(line.size() * 2 + 2);
    code.resize(encodePcxRun(line.data(), line.size(), code.data()));
    out.append(code.begin(), code.end());
  }
  if (p.palette) {
    out.push_back(char(p.marker));
    out.append(reinterpret_cast<const char*>(p.rgb), 768);
  }
  return out;
}

// The whole loaded picture as a record for the writer, saved under name.
inline ClipRecord wholePicture(const char* name) {
  ClipRecord r;
  r.x2 = currentHeader.Xmax;
  r.y2 = currentHeader.Ymax;
  setClipRecordName(r, name);
  return r;
}

class PictureMachine : public DosDrives {
 protected:
  void SetUp() override {
    DosDrives::SetUp();
    heapInit(size_t(32) << 20);
    initHugeBlocks();
    videoReset(AdapterConfig{});
    mouseInstall(false);
    keyboardClear();
    initVideoDrivers();
    registerGraphics();
    buildStartPalettes();
    initPalettes();
    initPcxState();
    std::snprintf(currentPath, sizeof currentPath, "C:\\");
  }
  void TearDown() override {
    releasePicture();
    setDiskErrorPrompt(nullptr);
    dosInjectReadFailure(0, 0);
    dosInjectWriteFailure(0, 0);
    keyboardClear();
    if (graphicsActive()) leaveGraphics();
    DosDrives::TearDown();
  }
  void enterMode(int index) {
    releasePicture();
    if (graphicsActive()) leaveGraphics();
    ASSERT_TRUE(enterVideoMode(index)) << "mode " << index;
    // What graphics set-up installs for the mode; repeating it does no harm.
    chooseImageOps(currentDriver, currentMode);
    computeLayout();
  }
  void putFile(const char* name, const std::string& bytes) { writeHost(root / name, bytes); }
  // Loads NAME with the given answers queued for the message boxes; answersLeft
  // tells how many of them no box took.
  bool load(const char* name, std::vector<uint16_t> answers = {}) {
    keyboardClear();
    for (uint16_t a : answers) keyboardPush(a);
    std::snprintf(currentFileName, sizeof currentFileName, "%s", name);
    bool ok = loadPcx(name);
    answersLeft = 0;
    while (!keyboardEmpty()) {
      uint16_t code = 0;
      if (!biosKeyReady(code)) break;
      biosReadKey();
      ++answersLeft;
    }
    return ok;
  }
  int answersLeft = 0;
};
