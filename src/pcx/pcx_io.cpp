// The shared 512-byte file buffer, buffered reads and writes with the disk error
// check, and the PCX run-length decoder and encoder.
#include "pcx/pcx_io.h"

#include <cstring>

#include "pcx/disk_check.h"
#include "pcx/pcx_header.h"
#include "platform/dos/dos.h"

uint8_t pcxIoBuffer[PcxIoBufferSize];

namespace {
int ioHandle = -1;
uint32_t ioPos = 0;       // next byte to hand out (input) or to fill (output)
uint32_t ioValid = 0;     // bytes of the buffer that hold file data (input)
bool ioEnded = false;     // the file's data has run out (input)
bool ioFailed = false;    // a write was abandoned (output)
uint32_t lineLength = 0;  // output

// Refills the buffer. A short read is not an error; a read of nothing means the
// file's data has ended.
bool fillInput() {
  for (;;) {
    uint16_t done = 0;
    takeResultCode();
    dosRead(ioHandle, pcxIoBuffer, uint16_t(PcxIoBufferSize), done);
    uint16_t answer = checkDiskError();
    if (answer == 0) {
      pcxStatus = 0;
      ioPos = 0;
      ioValid = done;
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
  while (i < length) {
    // Fast path: a run byte and its value are both in the buffer, so the inner
    // loop needs no refill test; runs go out as one fixed 64-byte store where
    // the line has room for it.
    uint32_t pos = ioPos;
    const uint32_t valid = ioValid;
    while (i < length && pos + 1 < valid) {
      const uint8_t b = pcxIoBuffer[pos];
      if (b < 0xC0) {
        line[i++] = b;
        ++pos;
        continue;
      }
      const uint8_t v = pcxIoBuffer[pos + 1];
      pos += 2;
      uint32_t count = b & 0x3Fu;
      // A run past the line's end is cut: the next line starts with the next byte.
      if (count > length - i) count = length - i;
      if (length - i >= 64) std::memset(line + i, v, 64);
      else std::memset(line + i, v, count);
      i += count;
    }
    ioPos = pos;
    if (i >= length) break;
    // Slow path: the byte pair straddles two blocks, or the buffer is empty.
    if (ioPos >= ioValid && !fillInput()) break;
    const uint8_t b = pcxIoBuffer[ioPos++];
    if (b < 0xC0) {
      line[i++] = b;
      continue;
    }
    if (ioPos >= ioValid && !fillInput()) break;
    const uint8_t v = pcxIoBuffer[ioPos++];
    uint32_t count = b & 0x3Fu;
    if (count > length - i) count = length - i;
    std::memset(line + i, v, count);
    i += count;
  }
  if (i < length) {
    std::memset(line + i, 0, length - i);
    return false;
  }
  return true;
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
