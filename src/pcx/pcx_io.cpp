// Buffered PCX file input (large blocks, for loading at the speed of memory) and
// output (the 512-byte buffer), both with the disk error check, and the
// run-length encoder.
#include "pcx/pcx_io.h"

#include <cstring>

#include "pcx/disk_check.h"
#include "pcx/pcx_decode.h"
#include "pcx/pcx_header.h"
#include "platform/dos/dos.h"

uint8_t pcxIoBuffer[PcxIoBufferSize];
uint8_t pcxInputBuffer[PcxInputBlockSize];

namespace {
int ioHandle = -1;
uint32_t ioPos = 0;       // next byte to decode (input) or to fill (output)
uint32_t ioValid = 0;     // bytes of the input buffer that hold file data
bool ioEnded = false;     // the file's data has run out (input)
bool ioFailed = false;    // a write was abandoned (output)
uint32_t lineLength = 0;  // output

// Reads the next block behind the keep bytes still to be decoded (at most the
// byte of a run code whose value is in the next block). A short read is not an
// error; a read of nothing means the file's data has ended.
bool fillInput() {
  const uint32_t keep = ioValid - ioPos;
  if (keep > 0) std::memmove(pcxInputBuffer, pcxInputBuffer + ioPos, keep);
  ioPos = 0;
  ioValid = keep;
  for (;;) {
    uint16_t done = 0;
    takeResultCode();
    dosRead(ioHandle, pcxInputBuffer + keep, uint16_t(PcxInputBlockSize - keep), done);
    uint16_t answer = checkDiskError();
    if (answer == 0) {
      pcxStatus = 0;
      ioValid = keep + done;
      if (done == 0) ioEnded = true;
      return done > 0;
    }
    pcxStatus = int16_t(answer);
    if (!isContinueAnswer(answer)) return false;
  }
}

bool writeBlock(const uint8_t* data, uint16_t count) {
  for (;;) {
    uint16_t done = 0;
    takeResultCode();
    dosWrite(ioHandle, data, count, done);
    uint16_t answer = checkDiskError();
    if (answer == 0) {
      pcxStatus = 0;
      return true;
    }
    pcxStatus = int16_t(answer);
    if (!isContinueAnswer(answer)) {
      ioFailed = true;
      return false;
    }
  }
}
}  // namespace

void startPcxInput(int handle) {
  ioHandle = handle;
  ioPos = 0;
  ioValid = 0;
  ioEnded = false;
}

bool pcxInputEnded() { return ioEnded; }

bool decodePcxLine(uint8_t* line, uint32_t length) {
  uint32_t i = 0;
  for (;;) {
    const RunDecode r = decodeRuns(pcxInputBuffer + ioPos, ioValid - ioPos, line + i, length - i);
    ioPos += r.used;
    i += r.made;
    if (i >= length) return true;
    if (!fillInput()) break;
  }
  std::memset(line + i, 0, length - i);
  return false;
}

void startPcxOutput(int handle, uint32_t length) {
  ioHandle = handle;
  ioPos = 0;
  ioFailed = false;
  lineLength = length;
}

bool writePcxByte(uint8_t b) {
  if (ioFailed) return false;
  pcxIoBuffer[ioPos++] = b;
  if (ioPos == PcxIoBufferSize) {
    if (!writeBlock(pcxIoBuffer, uint16_t(PcxIoBufferSize))) return false;
    ioPos = 0;
  }
  return true;
}

bool flushPcxBuffer() {
  if (ioFailed) return false;
  if (ioPos > 0) {
    if (!writeBlock(pcxIoBuffer, uint16_t(ioPos))) return false;
    ioPos = 0;
  }
  return true;
}

size_t encodePcxRun(const uint8_t* line, size_t n, uint8_t* out) {
  size_t i = 0, o = 0;
  while (i < n) {
    uint8_t v = line[i++];
    size_t run = 1;
    while (i < n && line[i] == v && run < 63) {
      ++run;
      ++i;
    }
    if (run > 1 || v >= 0xC0) out[o++] = uint8_t(0xC0 + run);
    out[o++] = v;
  }
  return o;
}

bool encodePcxLine(const uint8_t* line) {
  uint32_t i = 0;
  while (i < lineLength) {
    uint8_t v = line[i++];
    uint32_t run = 1;
    while (i < lineLength && line[i] == v && run < 63) {
      ++run;
      ++i;
    }
    if ((run > 1 || v >= 0xC0) && !writePcxByte(uint8_t(0xC0 + run))) return false;
    if (!writePcxByte(v)) return false;
  }
  return true;
}
