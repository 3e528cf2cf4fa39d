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

namespace {
// The input is the file's own bytes where the DOS layer can hand them out (a
// view): nothing is copied, a part is read ahead so that the lines after the
// ones decoding can always be found, and the part before the lines still in use
// is let go after each read. Otherwise two input buffers are used in turn: each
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

// Whether this file's input is read in place (views): settled by the first
// read. A file that one read brings whole goes into a buffer, since making a
// view costs the host more than copying that much; so does one the DOS layer
// cannot view, which the trial view (of no bytes) tells without reading.
void chooseInputKind() {
  if (inputKind != InputKind::Unknown) return;
  const uint8_t* data = nullptr;
  uint32_t size = 0, got = 0;
  takeResultCode();
  const bool large = dosFileSize(ioHandle, size) == DosOk && size > PcxInputBufferSize;
  inputKind = large && dosReadView(ioHandle, 0, data, got) == DosOk ? InputKind::View : InputKind::Buffers;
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
  if (view) partFrom = from;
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
  if (releaseBelow > 0) dosReleaseView(ioHandle, pcxInput + releaseBelow);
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

uint32_t takeBufferedLines(uint32_t length, uint32_t most, BufferedLine* lines) {
  uint32_t n = 0;
  while (n < most) {
    const RunDecode r = skipRuns(pcxInput + ioPos, ioValid - ioPos, length);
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
