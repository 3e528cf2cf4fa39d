// 1-bit linear layout (640 x 480 x 2): eight pixels a byte, 80 bytes a screen row at A000h.
#include <cstring>

#include "image/image_common.h"
#include "platform/video/adapter.h"

namespace {

constexpr uint32_t LinearBytes = 65536;
constexpr uint32_t Stride = 80;

void prepareBlit(uint16_t, uint8_t) {}

void setWindow(int index, int x, int y, int width, int rows) {
  BlitWindow& w = blitWindow(index);
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  w.offset = static_cast<uint32_t>(y) * Stride + static_cast<uint32_t>(x) / 8;
  w.widthBytes = static_cast<uint16_t>(width > 0 ? width / 8 : 0);
  w.rows = static_cast<uint16_t>(rows > 0 ? rows : 0);
}

void blitRows(int index, int col, int row, const uint8_t* buffer) {
  const BlitWindow& w = blitWindow(index);
  BlitSpan span;
  if (!blitSpan(w, col, row, buffer, 3, 1, span)) return;
  uint8_t* memory = linearMemory();
  uint32_t screen = w.offset;
  const uint8_t* source = span.source;
  for (uint32_t i = 0; i < span.rows; ++i) {
    const uint32_t count = fitInMemory(screen, span.bytes, LinearBytes);
    if (count == 0) break;
    std::memcpy(memory + screen, source, count);
    source += span.rowBytes;
    screen += Stride;
  }
  videoMarkChanged();
}

void selectImage(const uint8_t* buffer, uint16_t, uint8_t) { selectImageWith(buffer, 1, 3); }

uint8_t getPixel(int x, int y) {
  if (!insideSelected(x, y)) return 0;
  const SelectedImage& img = selectedImage;
  const uint8_t* row = imageRow(img.buffer, img.rowBytes, static_cast<uint32_t>(y));
  return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

}  // namespace

const ImageOps MonoLinearImageOps = {prepareBlit, setWindow, blitRows, selectImage, getPixel,
                                     copyRectSelected};
