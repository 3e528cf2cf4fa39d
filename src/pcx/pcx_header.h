// The PCX header's byte layout and the reader/writer status.
#pragma once
#include <cstddef>
#include <cstdint>
#include "image/picture.h"

constexpr size_t PcxHeaderSize = 128;

// Byte image <-> fields; the layout is fixed, never a copy of the struct's memory.
void parsePcxHeader(const uint8_t bytes[PcxHeaderSize], PcxHeader& header);
void storePcxHeader(const PcxHeader& header, uint8_t bytes[PcxHeaderSize]);

// Outcome of the last reader or writer step: 0 success, PcxNoMemory, PcxNotPcx, or
// otherwise the answer given to the disk error box (the step was abandoned).
enum : int16_t { PcxOk = 0, PcxNoMemory = -500, PcxNotPcx = -501 };
extern int16_t pcxStatus;
