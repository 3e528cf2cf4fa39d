// CGA layouts (320 x 200 x 4 and 640 x 200 x 2): screen rows alternate between
// the even bank at B800:0000 and the odd bank at B800:2000.
#include "image/image_common.h"
#include "platform/video/adapter.h"

namespace {

constexpr uint32_t CgaBytes = 16384;
constexpr int32_t EvenStep = 8192;       // even row -> the odd row below it
constexpr int32_t OddStep = 80 - 8192;   // odd row -> the even row below it

int pixelShift = 2;  // column -> byte: 2 (4 pixels a byte) or 3 (8)

void prepareBlit(uint16_t, uint8_t bitsPerPixel) { pixelShift = bitsPerPixel == 1 ? 3 : 2; }

void setWindow(int index, int x, int y, int width, int rows) {
  BlitWindow& w = blitWindow(index);
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  w.offset = static_cast<uint32_t>(y / 2) * 80 + (static_cast<uint32_t>(x) >> pixelShift) +
             ((y & 1) ? 8192u : 0u);
  w.widthBytes = static_cast<uint16_t>(width > 0 ? width >> pixelShift : 0);
  w.rows = static_cast<uint16_t>(rows > 0 ? rows : 0);
  w.step = (y & 1) ? OddStep : EvenStep;
}

void blitRows(int index, int col, int row, const uint8_t* buffer) {
  const BlitWindow& w = blitWindow(index);
  BlitSpan span;
  if (!blitSpan(w, col, row, buffer, pixelShift, 1, span)) return;
  uint8_t* memory = cgaMemory();
  int64_t screen = w.offset;
  int32_t step = w.step;
  const uint8_t* source = span.source;
  for (uint32_t i = 0; i < span.rows; ++i) {
    const uint32_t count = fitInMemory(screen, span.bytes, CgaBytes);
    if (count == 0) break;
    const uint8_t* s = source;
    uint8_t* d = memory + screen;
    for (uint32_t b = 0; b < count; ++b) d[b] = s[b];
    source += span.rowBytes;
    screen += step;
    step = step == EvenStep ? OddStep : EvenStep;
  }
  videoMarkChanged();
}

void selectImage(const uint8_t* buffer, uint16_t, uint8_t bitsPerPixel) {
  selectImageWith(buffer, 1, bitsPerPixel == 1 ? 3 : 2);
}

uint8_t getPixel(int x, int y) {
  if (!insideSelected(x, y)) return 0;
  const SelectedImage& img = selectedImage;
  const uint8_t* row = imageRow(img.buffer, img.rowBytes, static_cast<uint32_t>(y));
  if (img.columnShift == 3) return (row[x >> 3] >> (7 - (x & 7))) & 1;
  return (row[x >> 2] >> (2 * (3 - (x & 3)))) & 3;
}

}  // namespace

const ImageOps CgaImageOps = {prepareBlit, setWindow, blitRows, selectImage, getPixel,
                              copyRectSelected};
