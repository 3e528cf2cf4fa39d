// Byte layout (320 x 200 x 256): one byte a pixel, 320 bytes a screen row at A000h.
#include "image/image_common.h"

namespace {

constexpr uint32_t Stride = 320;

void prepareBlit(uint16_t, uint8_t) {}

void setWindow(int index, int x, int y, int width, int rows) {
  setLinearWindow(index, x, y, width, rows, Stride, 0);
}

void blitRows(int index, int col, int row, const uint8_t* buffer) {
  blitLinearRows(index, col, row, buffer, 0, Stride);
}

// n is 1: one plane of planeRowBytes = width bytes.
void selectImage(const uint8_t* buffer, uint16_t, uint8_t) { selectImageWith(buffer, 1, 0); }

uint8_t getPixel(int x, int y) {
  if (!insideSelected(x, y)) return 0;
  const SelectedImage& img = selectedImage;
  return imageRow(img.buffer, img.rowBytes, static_cast<uint32_t>(y))[x];
}

}  // namespace

const ImageOps ByteImageOps = {prepareBlit, setWindow, blitRows, selectImage, getPixel,
                               copyRectSelected};
