// Buffered PCX file input (large blocks, for loading at the speed of memory) and
// output (the 512-byte buffer), both with the disk error check, and the
// run-length encoder.
#include "pcx/pcx_io.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "pcx/disk_check.h"
#include "pcx/pcx_decode.h"
#include "pcx/pcx_header.h"
#include "platform/dos/dos.h"

uint8_t pcxIoBuffer[PcxIoBufferSize];

namespace {
// The input is the file's own bytes where the DOS layer can hand them out (a
// view): nothing is copied, a part is read ahead so that its blocks are summed
// while the lines before it decode, and the part before the lines still in use
// is let go at each read. Otherwise two input buffers are used in turn: each
// read moves the bytes not yet decoded to the other and reads behind them, so
// lines taken from one stay put while the next part of the file comes into the
// other.
uint8_t inputBuffers[2][PcxInputBufferSize];
uint8_t* inputBuffer = inputBuffers[0];   // the one in use
const uint8_t* pcxInput = inputBuffer;    // the input: a view or inputBuffer
enum class InputKind { Unknown, View, Buffers };
InputKind inputKind = InputKind::Unknown;
uint32_t lastReadFrom = 0;   // ioPos at the last read: lines taken since lie behind it
uint32_t releaseBelow = 0;   // of a view: the bytes before it are done with
uint32_t partFrom = 0;       // where the newest part of a view begins

// The decoded size of each 64-byte block of a part of a view, summed on the
// cores, so that finding its lines takes a few additions a block. Two parts:
// the one lines are being taken from, and the one after it.
constexpr uint32_t SumBlocksMax = PcxInputBufferSize / 64 + 1;
constexpr uint32_t SumPartBytes = 65536;
enum class SumState { None, Planned, Claimed, Done };
struct PartSums {
  SumState state = SumState::None;
  uint32_t from = 0;   // offset of sums.base in the input, on a whole code
  uint32_t parts = 0;
  BlockSums sums;
  std::atomic<bool> failed{false};
  uint16_t sizes[SumBlocksMax];
};
PartSums partSums[2];

const PartSums* sumsAt(uint32_t pos) {
  for (const PartSums& p : partSums)
    if (p.state == SumState::Done && !p.failed.load() && pos >= p.from && pos < p.from + p.sums.length) return &p;
  return nullptr;
}
}  // namespace

namespace {
int ioHandle = -1;
uint32_t ioPos = 0;       // next byte to decode (input) or to fill (output)
uint32_t ioValid = 0;     // bytes of the input that hold file data
bool ioEnded = false;     // the file's data has run out (input)
bool ioFailed = false;    // a write was abandoned (output)
bool ioAbandoned = false; // a read was abandoned with data still to decode (input)
uint32_t lineLength = 0;  // output

// Reads one block behind the bytes already held; done is how much came. A short
// read is not an error. False when the user abandoned a failed read.
bool readBlock(uint32_t& done) {
  for (;;) {
    uint32_t got = 0;
    takeResultCode();
    if (inputKind == InputKind::View) {
      const uint8_t* data = nullptr;
      dosReadView(ioHandle, PcxInputBlockSize, data, got);
      // A view's bytes follow the ones before it, where they lie in the file.
      if (got > 0 && ioValid == 0) pcxInput = data;
    } else {
      uint16_t read = 0;
      const uint32_t room = PcxInputBufferSize - ioValid;
      dosRead(ioHandle, inputBuffer + ioValid, uint16_t(room < PcxInputBlockSize ? room : PcxInputBlockSize), read);
      got = read;
    }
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

// Plans the summing of the view's part [from, ioValid) in a slot that nothing
// reads: its whole codes, from the first that can be told without the bytes
// before it (the byte after one below C0h starts a code) to the last that can
// be told without the bytes still to come.
void planSums(uint32_t from) {
  PartSums* slot = nullptr;
  for (PartSums& p : partSums)
    if (p.state != SumState::Claimed && (p.state != SumState::Done || ioPos >= p.from + p.sums.length)) slot = &p;
  if (slot == nullptr) return;
  slot->state = SumState::None;
  if (from > ioPos) {
    const uint32_t limit = std::min(ioValid, from + 4096);
    while (from < limit && pcxInput[from - 1] >= 0xC0) ++from;
    if (pcxInput[from - 1] >= 0xC0) return;
  } else {
    from = ioPos;
  }
  uint32_t end = ioValid;
  while (end > from && pcxInput[end - 1] >= 0xC0 && ioValid - end < 64) --end;
  if (end > from && pcxInput[end - 1] >= 0xC0) return;
  if (end - from < SumPartBytes) return;   // too little to be worth it
  slot->from = from;
  slot->sums = BlockSums{pcxInput + from, end - from, slot->sizes};
  slot->parts = (end - from + SumPartBytes - 1) / SumPartBytes;
  slot->failed.store(false);
  slot->state = SumState::Planned;
}

// Whether this file's input can be views: settled by the first read, whose
// trial reads nothing when the answer is no.
void chooseInputKind() {
  if (inputKind != InputKind::Unknown) return;
  const uint8_t* data = nullptr;
  uint32_t got = 0;
  takeResultCode();
  inputKind = dosReadView(ioHandle, 0, data, got) == DosOk ? InputKind::View : InputKind::Buffers;
  takeResultCode();
}

// Reads the next part of the file: behind the bytes held (a view), or into the
// other buffer behind the bytes still to be decoded (the start of a line, or the
// byte of a run code whose value comes next), a block at a time until the part
// is whole or a read comes short. A first read of nothing means the file's data
// has ended. A read abandoned after others keeps what came before it: those
// lines decode as they would have without reading ahead. Once a read is
// abandoned no more are tried, so the user is asked once.
bool fillInput() {
  if (ioAbandoned || ioEnded) return false;
  chooseInputKind();
  const bool view = inputKind == InputKind::View;
  const uint32_t keep = ioValid - ioPos;
  // Full of bytes still to decode: nothing comes, the line is decoded from here.
  if (!view && keep + PcxInputBlockSize > PcxInputBufferSize) return false;
  if (view) {
    // Lines taken before the last read are done with by now.
    if (ioValid > 0) releaseBelow = lastReadFrom;
  } else {
    uint8_t* const next = inputBuffer == inputBuffers[0] ? inputBuffers[1] : inputBuffers[0];
    if (keep > 0) std::memcpy(next, pcxInput + ioPos, keep);
    inputBuffer = next;
    pcxInput = next;
    ioPos = 0;
    ioValid = keep;
  }
  lastReadFrom = ioPos;
  const uint32_t from = ioValid, space = view ? PcxInputBufferSize : PcxInputBufferSize - keep;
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
  while (done == PcxInputBlockSize && ioValid - from + PcxInputBlockSize <= space) {
    if (!readBlock(done)) {
      ioAbandoned = true;
      break;
    }
    ioValid += done;
  }
  if (view) {
    partFrom = from;
    planSums(from);
  }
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
  for (PartSums& p : partSums) p.state = SumState::None;
  inputBuffer = inputBuffers[0];
  pcxInput = inputBuffer;
  inputKind = InputKind::Unknown;
  lastReadFrom = 0;
  releaseBelow = 0;
  partFrom = 0;
  ioHandle = handle;
  ioPos = 0;
  ioValid = 0;
  ioEnded = false;
  ioAbandoned = false;
}

bool pcxInputEnded() { return ioEnded; }

void releasePcxInput() {
  if (inputKind == InputKind::View && releaseBelow > 0) dosReleaseView(ioHandle, pcxInput + releaseBelow);
  releaseBelow = 0;
}

bool decodePcxLine(uint8_t* line, uint32_t length) {
  uint32_t i = 0;
  for (;;) {
    const RunDecode r = decodeRuns(pcxInput + ioPos, ioValid - ioPos, line + i, length - i);
    ioPos += r.used;
    i += r.made;
    if (i >= length) return true;
    if (!fillInput()) break;
    releasePcxInput();
  }
  std::memset(line + i, 0, length - i);
  return false;
}

bool readPcxInput() { return fillInput(); }

bool pcxInputReadsAhead() {
  return inputKind == InputKind::View && !ioEnded && !ioAbandoned && ioPos >= partFrom;
}

uint32_t pcxInputSumParts() {
  uint32_t parts = 0;
  for (PartSums& p : partSums)
    if (p.state == SumState::Planned) {
      p.state = SumState::Claimed;
      parts += p.parts;
    }
  return parts;
}

void sumPcxInputPart(uint32_t part) {
  for (PartSums& p : partSums) {
    if (p.state != SumState::Claimed) continue;
    if (part >= p.parts) {
      part -= p.parts;
      continue;
    }
    const uint32_t blocks = (p.sums.length + 63) / 64;
    const uint32_t first = uint32_t(uint64_t(blocks) * part / p.parts);
    const uint32_t last = uint32_t(uint64_t(blocks) * (part + 1) / p.parts);
    if (!sumBlocks(p.sums.base, p.sums.length, first, last, p.sizes)) p.failed.store(true);
    return;
  }
}

void pcxInputSummed() {
  for (PartSums& p : partSums)
    if (p.state == SumState::Claimed) p.state = SumState::Done;
}

uint32_t takeBufferedLines(uint32_t length, uint32_t most, BufferedLine* lines) {
  uint32_t n = 0;
  while (n < most) {
    const PartSums* p = sumsAt(ioPos);
    const RunDecode r = p != nullptr ? skipRunsSummed(p->sums, ioPos - p->from, ioValid - p->from, length)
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
