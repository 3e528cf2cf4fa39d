// Buffered PCX file input (large blocks, for loading at the speed of memory) and
// output (the 512-byte buffer), both with the disk error check, and the
// run-length encoder.
#include "pcx/pcx_io.h"

#include <atomic>
#include <cstring>

#include "pcx/disk_check.h"
#include "pcx/pcx_decode.h"
#include "pcx/pcx_header.h"
#include "platform/dos/dos.h"

uint8_t pcxIoBuffer[PcxIoBufferSize];

namespace {
// Two input buffers, used in turn: each fill moves the bytes not yet decoded to
// the other and reads behind them, so lines taken from one stay put while the
// next part of the file comes into the other.
uint8_t inputBuffers[2][PcxInputBufferSize];
uint8_t* pcxInput = inputBuffers[0];

// The decoded size of each 64-byte block of the buffer last filled, summed on
// the cores, so that finding its lines takes a few additions a block.
constexpr uint32_t SumBlocksMax = PcxInputBufferSize / 64 + 1;
constexpr uint32_t SumPartBytes = 65536;
uint16_t blockSizes[SumBlocksMax];
BlockSums sums;                     // of pcxInput from offset 0
uint32_t sumParts = 0;              // parts the summing takes
std::atomic<bool> sumFailed{false};
bool sumsDone = false;              // summed, whether or not it worked

bool sumsUsable() { return sumsDone && sumParts > 0 && !sumFailed.load(); }
}  // namespace

namespace {
int ioHandle = -1;
uint32_t ioPos = 0;       // next byte to decode (input) or to fill (output)
uint32_t ioValid = 0;     // bytes of the input buffer that hold file data
bool ioEnded = false;     // the file's data has run out (input)
bool ioFailed = false;    // a write was abandoned (output)
bool ioAbandoned = false; // a read was abandoned with data still to decode (input)
uint32_t lineLength = 0;  // output

// Reads one block behind the bytes already held; done is how much came. A short
// read is not an error. False when the user abandoned a failed read.
bool readBlock(uint32_t& done) {
  for (;;) {
    uint16_t got = 0;
    const uint32_t room = PcxInputBufferSize - ioValid;
    takeResultCode();
    dosRead(ioHandle, pcxInput + ioValid, uint16_t(room < PcxInputBlockSize ? room : PcxInputBlockSize), got);
    uint16_t answer = checkDiskError();
    if (answer == 0) {
      pcxStatus = 0;
      done = got;
      return true;
    }
    pcxStatus = int16_t(answer);
    if (!isContinueAnswer(answer)) return false;
  }
}

// The blocks of the buffer just filled up to its last whole code that can be
// told without the bytes still to come: the byte after one below C0h starts a
// code. The buffer starts on one.
void planSums() {
  sumsDone = false;
  sumFailed.store(false);
  uint32_t end = ioValid;
  while (end > 0 && pcxInput[end - 1] >= 0xC0 && ioValid - end < 64) --end;
  if (end > 0 && pcxInput[end - 1] >= 0xC0) end = 0;
  sums = BlockSums{pcxInput, end, blockSizes};
  sumParts = (end + SumPartBytes - 1) / SumPartBytes;
}

// Moves the bytes still to be decoded (the start of a line, or the byte of a run
// code whose value comes next) to the other buffer, then reads behind them a
// block at a time until it is full or a read comes short. A first read of
// nothing means the file's data has ended. A read abandoned after others keeps
// what came before it: those lines decode as they would have without reading
// ahead. Once a read is abandoned no more are tried, so the user is asked once.
bool fillInput() {
  if (ioAbandoned) return false;
  uint8_t* const next = pcxInput == inputBuffers[0] ? inputBuffers[1] : inputBuffers[0];
  const uint32_t keep = ioValid - ioPos;
  if (keep + PcxInputBlockSize > PcxInputBufferSize) return true;   // full of bytes still to decode
  if (keep > 0) std::memcpy(next, pcxInput + ioPos, keep);
  pcxInput = next;
  ioPos = 0;
  ioValid = keep;
  // The sizes describe the other buffer, which is now gone.
  sumsDone = false;
  sumParts = 0;
  uint32_t done = 0;
  if (!readBlock(done)) {
    ioAbandoned = true;
    return false;
  }
  if (done == 0) {
    ioEnded = true;
    return false;
  }
  ioValid += done;
  while (done == PcxInputBlockSize && ioValid + PcxInputBlockSize <= PcxInputBufferSize) {
    if (!readBlock(done)) {
      ioAbandoned = true;
      break;
    }
    ioValid += done;
  }
  planSums();
  return true;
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
  sumsDone = false;
  sumParts = 0;
  ioHandle = handle;
  ioPos = 0;
  ioValid = 0;
  ioEnded = false;
  ioAbandoned = false;
}

bool pcxInputEnded() { return ioEnded; }

bool decodePcxLine(uint8_t* line, uint32_t length) {
  uint32_t i = 0;
  for (;;) {
    const RunDecode r = decodeRuns(pcxInput + ioPos, ioValid - ioPos, line + i, length - i);
    ioPos += r.used;
    i += r.made;
    if (i >= length) return true;
    if (!fillInput()) break;
  }
  std::memset(line + i, 0, length - i);
  return false;
}

bool readPcxInput() { return fillInput(); }

uint32_t pcxInputSumParts() { return sumsDone ? 0 : sumParts; }

void sumPcxInputPart(uint32_t part) {
  const uint32_t blocks = (sums.length + 63) / 64;
  const uint32_t first = uint32_t(uint64_t(blocks) * part / sumParts);
  const uint32_t last = uint32_t(uint64_t(blocks) * (part + 1) / sumParts);
  if (!sumBlocks(sums.base, sums.length, first, last, blockSizes)) sumFailed.store(true);
}

void pcxInputSummed() { sumsDone = true; }

uint32_t takeBufferedLines(uint32_t length, uint32_t most, BufferedLine* lines) {
  uint32_t n = 0;
  while (n < most) {
    const RunDecode r = sumsUsable() ? skipRunsSummed(sums, ioPos, ioValid, length)
                                     : skipRuns(pcxInput + ioPos, ioValid - ioPos, length);
    if (r.made < length) break;
    lines[n++] = BufferedLine{pcxInput + ioPos, ioValid - ioPos};
    ioPos += r.used;
  }
  return n;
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
