// Row conversions: one decoded PCX scan line into one picture row of the current
// mode's layout, one function per mode family and pixel format.
#pragma once
#include <cstdint>

// Mode families (the reader's conversionKind).
enum : uint8_t { FamilySixteen = 0, FamilyTwo = 1, FamilyFour = 2, FamilyByte = 3 };

// Pixel formats of a file.
enum : uint8_t {
  FormatA = 0,  // 1 bit a pixel, several planes
  FormatB = 1,  // 1 bit a pixel, one plane
  FormatC = 2,  // 2 bits a pixel
  FormatD = 3,  // 8 bits a pixel
  FormatE = 4,  // anything else
};
uint8_t pixelFormatOf(uint8_t bitsPerPixel, uint8_t planes);

// Everything a conversion needs to know of one line and the target row.
struct RowJob {
  const uint8_t* line = nullptr;  // the decoded line
  uint32_t lineBytes = 0;         // bytes the line really holds; nothing past it is read
  uint16_t bytesPerLine = 0;      // bytes of one plane in the file
  uint8_t planes = 1;             // colour planes in the file
  uint16_t width = 0;             // picture width in pixels (Xmax + 1)
  uint8_t bufferPlanes = 1;       // planes of a buffer row (planar family)
  uint16_t planeRowBytes = 0;     // bytes of one plane of a buffer row
  uint32_t rowBytes = 0;          // bytes of a whole buffer row
};

// Writes exactly job.rowBytes bytes to row.
using RowConvert = void (*)(const RowJob& job, uint8_t* row);

// The conversion for a family and format; an unknown pair gives one that clears the row.
RowConvert chooseRowConvert(uint8_t family, uint8_t format);

// Whether the 8-bit to 16-colour conversion uses byte shuffles, and then whether
// 32 bytes at a time (both set at start-up when the processor has them). The
// plain path gives the same rows; the tests run every path the processor has.
extern bool convertRowsWithShuffles;
extern bool convertRowsWithWideShuffles;
