// The picture in memory (ImageBuffer) and the per-mode operations on it: one
// table of six operations per family of video modes, chosen when graphics is set up.
//
// ImageBuffer: 4-byte header (16-bit planeRowBytes, 16-bit lastRow, little-endian)
// and lastRow + 1 rows of rowBytes = planeRowBytes x planes bytes. A planar row
// holds plane 0, then plane 1, ...; the leftmost pixel is in the top bits of a byte.
//
//   layout        pixels/byte  planes  planeRowBytes     screen
//   2-bit CGA          4        1      2 x ceil(w/8)     B800h interlaced, 80 a row
//   1-bit CGA          8        1      ceil(w/8)         B800h interlaced, 80 a row
//   1-bit linear       8        1      ceil(w/8)         A000h, 80 a row
//   planar             8        1..4   ceil(w/8)         A000h planes, 80 (40) a row
//   byte               1        1      w                 A000h, 320 a row
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t ImageHeaderBytes = 4;

uint16_t imagePlaneRowBytes(const uint8_t* buffer);
uint16_t imageLastRow(const uint8_t* buffer);
void setImageHeader(uint8_t* buffer, uint16_t planeRowBytes, uint16_t lastRow);
// Size of a whole buffer: 4 + rowBytes x rows (saturating at 4 GB - 1, which no heap grants).
uint32_t imageBufferBytes(uint32_t rowBytes, uint32_t rows);
// First byte of a row (rowBytes = all planes of one row).
uint8_t* imageRow(uint8_t* buffer, uint32_t rowBytes, uint32_t row);
const uint8_t* imageRow(const uint8_t* buffer, uint32_t rowBytes, uint32_t row);

// A rectangle of the screen that blitRows fills. Slot 1 is the view.
struct BlitWindow {
  uint32_t offset = 0;     // video memory offset of the top-left byte
  uint16_t widthBytes = 80;
  uint16_t rows = 200;
  int32_t step = 8192;     // CGA only: step to the window's second row
};
constexpr int BlitWindowCount = 4;
// The slot for an index (taken modulo 4).
BlitWindow& blitWindow(int index);
void resetBlitWindows();

// The six operations of a mode family, in slot order.
struct ImageOps {
  // Screen row length in bytes; bits per pixel (CGA) or plane count (planar).
  void (*prepareBlit)(uint16_t screenRowBytes, uint8_t depth) = nullptr;
  void (*setWindow)(int index, int x, int y, int width, int rows) = nullptr;
  // Copies the window's rows from the picture, starting at image column col, row row.
  void (*blitRows)(int index, int col, int row, const uint8_t* buffer) = nullptr;
  void (*selectImage)(const uint8_t* buffer, uint16_t screenRowBytes, uint8_t depth) = nullptr;
  // The pixel's colour number in the selected image; 0 outside it.
  uint8_t (*getPixel)(int x, int y) = nullptr;
  // Rows y1..y2 (and every plane) from column x1 to x2, each run starting with pixel
  // x1 in the top bits; dest holds rows x planes x ((x2 - x1) div p + 1) bytes.
  // Bits and rows outside the picture come out as 0.
  void (*copyRect)(int x1, int y1, int x2, int y2, uint8_t* dest) = nullptr;
};

// The current table (a do-nothing table until a mode is chosen).
extern ImageOps imageOps;
// Bytes of one screen row in the current mode: 80, 40 (320 x 200 x 16) or 320.
extern uint16_t screenRowBytes;

// Installs the family's table for a library driver and mode and sets screenRowBytes.
// Any other driver leaves both unchanged.
void chooseImageOps(int driver, int mode);

// The four implementations (also for tests and benchmarks).
extern const ImageOps PlanarImageOps;
extern const ImageOps CgaImageOps;
extern const ImageOps MonoLinearImageOps;
extern const ImageOps ByteImageOps;

// dest[i] = src[i] << shift | src[i + 1] >> (8 - shift) for n bytes, the last
// ANDed with lastMask. Only srcBytes bytes of src are read; bits beyond them are 0.
void copyBitsShifted(const uint8_t* src, uint8_t* dest, size_t n, int shift, uint8_t lastMask,
                     size_t srcBytes);
