// State and helpers shared by the four ImageOps implementations (not for other modules).
#pragma once
#include <cstdint>

#include "image/image_ops.h"

// The image behind getPixel and copyRect.
struct SelectedImage {
  const uint8_t* buffer = nullptr;
  uint32_t rowBytes = 0;
  uint16_t planeRowBytes = 0;
  uint16_t lastRow = 0;
  uint8_t planes = 1;
  uint8_t columnShift = 3;  // column -> byte: 2 for 2 bits a pixel, 3 for 1 bit, 0 for bytes
};
extern SelectedImage selectedImage;

void selectImageWith(const uint8_t* buffer, uint8_t planes, uint8_t columnShift);

// Whether (x, y) lies in the selected buffer; pixels outside it read as 0, so a
// stray coordinate never reads memory outside the picture.
inline bool insideSelected(int x, int y) {
  const SelectedImage& img = selectedImage;
  return img.buffer != nullptr && x >= 0 && y >= 0 && y <= img.lastRow &&
         (static_cast<uint32_t>(x) >> img.columnShift) < img.planeRowBytes;
}

// What of a window the buffer can fill: the rows and bytes it really holds from
// (col, row) on, and the first source byte. False when nothing is to be copied.
struct BlitSpan {
  const uint8_t* source = nullptr;
  uint32_t rowBytes = 0;       // source step from row to row (all planes)
  uint16_t planeRowBytes = 0;  // source step from plane to plane
  uint32_t rows = 0;
  uint32_t bytes = 0;
};
bool blitSpan(const BlitWindow& window, int col, int row, const uint8_t* buffer,
              int columnShift, int planes, BlitSpan& span);

// Bytes that fit into video memory of the given size from offset on (0 when none).
inline uint32_t fitInMemory(int64_t offset, uint32_t count, uint32_t memoryBytes) {
  if (offset < 0 || offset >= memoryBytes) return 0;
  uint32_t room = memoryBytes - static_cast<uint32_t>(offset);
  return count < room ? count : room;
}

// setWindow for layouts whose screen rows lie stride bytes apart with
// 1 << columnShift pixels a byte (all but the interlaced CGA banks).
void setLinearWindow(int index, int x, int y, int width, int rows, uint32_t stride, int columnShift);
// blitRows for the one-plane layouts at A000h: each row copied as it stands.
void blitLinearRows(int index, int col, int row, const uint8_t* buffer, int columnShift,
                    uint32_t stride);

// copyRect for any layout: p = 1 << columnShift pixels a byte, bits = 8 / p.
void copyRectSelected(int x1, int y1, int x2, int y2, uint8_t* dest);
