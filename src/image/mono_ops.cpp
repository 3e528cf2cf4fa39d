// 1-bit linear layout (640 x 480 x 2): eight pixels a byte, 80 bytes a screen row at A000h.
#include "image/image_common.h"

namespace {

// Builds the operation table for this layout by handing a fixed stride and column shift to the
// shared linear helpers; only getPixel works on bits itself.
constexpr uint32_t Stride = 80;

// Nothing to store, since row length and depth are fixed here.
void prepareBlit(uint16_t, uint8_t) {}

void setWindow(int index, int x, int y, int width, int rows) {
  setLinearWindow(index, x, y, width, rows, Stride, 3);
}

void blitRows(int index, int col, int row, const uint8_t* buffer) {
  blitLinearRows(index, col, row, buffer, 3, Stride);
}

void selectImage(const uint8_t* buffer, uint16_t, uint8_t) { selectImageWith(buffer, 1, 3); }

uint8_t getPixel(int x, int y) {
  if (!insideSelected(x, y)) return 0;
  const SelectedImage& img = selectedImage;
  const uint8_t* row = imageRow(img.buffer, img.rowBytes, static_cast<uint32_t>(y));
  // The leftmost pixel is the top bit: x = 10 reads byte 1, bit 5.
  return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

}  // namespace

const ImageOps MonoLinearImageOps = {prepareBlit, setWindow, blitRows, selectImage, getPixel,
                                     copyRectSelected};
