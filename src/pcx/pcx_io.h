// Buffered PCX file input and output, the run-length decoder over the input and
// the encoder. Only one PCX file is open at a time.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t PcxIoBufferSize = 512;
// The longest decoded (or encoded) line of all planes: wide pictures load, save and clip.
constexpr uint32_t PcxLineMax = 65535;

// Input is read in blocks of this size: each read costs a trip through the DOS
// layer, so large blocks keep reading a small part of a load.
constexpr uint32_t PcxInputBlockSize = 32768;
// A read brings this much of the file, a block at a time: enough lines at once
// to decode them side by side. It is the size of each input buffer, and of each
// part of a file read in place.
constexpr uint32_t PcxInputBufferSize = 32 * PcxInputBlockSize;

// The output buffer (writer).
extern uint8_t pcxIoBuffer[PcxIoBufferSize];

// Input. The handle is the open file; the first byte read fills the buffer.
void startPcxInput(int handle);
// One decoded line of length bytes into line (which holds at least length bytes).
// False when pcxStatus is set (a read the user abandoned) or the file's data
// ended; the rest of the line is then zero.
bool decodePcxLine(uint8_t* line, uint32_t length);
// True once a read has found the end of the file's data (reads go ahead of the
// decoding, so lines read before it may still be decoded).
bool pcxInputEnded();

// A line whose codes the input buffer holds in full: its first input byte, and
// the input from there to the end of what was read (which decodeRuns may take
// for its widest steps; it stops at the line's end).
struct BufferedLine {
  const uint8_t* in = nullptr;
  uint32_t avail = 0;
};
// Up to most whole lines of length decoded bytes that the input already holds,
// found without decoding them; the input moves past them. 0 when the next line
// needs more of the file.
uint32_t takeBufferedLines(uint32_t length, uint32_t most, BufferedLine* lines);
// Reads the next part of the file behind the bytes not yet decoded; lines taken
// before stay valid until the read after this one (or a decodePcxLine that
// needs more of the file). False when nothing came (the end of the file, or a
// read the user abandoned).
bool readPcxInput();
// What the last read found done with leaves the program's memory (a view's
// pages): a host call of its own, which may run beside anything but reads.
void releasePcxInput();
// Whether a read now would keep the input a part ahead of the lines being taken
// (where the file's bytes are read in place, so reading costs next to nothing).
bool pcxInputReadsAhead();

// Output to handle; the buffer position goes back to 0 and the line length is set.
void startPcxOutput(int handle, uint32_t lineLength);
// Stores b; a full buffer is written (with the disk error check; Continue repeats).
// False at once, storing nothing, after a write was abandoned.
bool writePcxByte(uint8_t b);
// Writes the bytes still buffered; false when the write was abandoned.
bool flushPcxBuffer();
// Encodes one line of the line length set by startPcxOutput; false when a write was abandoned.
bool encodePcxLine(const uint8_t* line);
// Encodes length bytes into out (at most 2 x length bytes); returns the bytes written.
size_t encodePcxRun(const uint8_t* line, size_t length, uint8_t* out);
