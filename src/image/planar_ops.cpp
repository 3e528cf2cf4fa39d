// Planar layout (EGA/VGA 16-colour modes): one to four planes a row, shown through
// the sequencer map mask, one pass per plane of the plane scheme.
//
// Plane scheme, one 4-bit map mask per pass from the low end (0 ends the row):
//   1 plane  000Fh  plane 0 -> display planes 0-3            colours 0, 15
//   2 planes 00C3h  plane 0 -> 0,1; plane 1 -> 2,3           colours 0, 3, 12, 15
//   3 planes 0421h  planes 0-2 -> 0-2, display plane 3 kept
//   4 planes 8421h  plane k -> plane k
#include "image/image_common.h"
#include "platform/video/adapter.h"

namespace {

constexpr uint16_t PlaneSchemes[5] = {0x000F, 0x000F, 0x00C3, 0x0421, 0x8421};
constexpr uint32_t PlaneBytes = 65536;

uint16_t stride = 80;
uint8_t planes = 1;

void graphicsOut(uint8_t index, uint8_t value) {
  portOut(0x3CE, index);
  portOut(0x3CF, value);
}

void mapMask(uint8_t mask) {
  portOut(0x3C4, 2);
  portOut(0x3C5, mask);
}

uint8_t clampPlanes(uint8_t n) { return n < 1 ? 1 : n > 4 ? 4 : n; }

void prepareBlit(uint16_t rowBytes, uint8_t n) {
  stride = rowBytes;
  planes = clampPlanes(n);
}

void setWindow(int index, int x, int y, int width, int rows) {
  setLinearWindow(index, x, y, width, rows, stride, 3);
}

void blitRows(int index, int col, int row, const uint8_t* buffer) {
  const BlitWindow& w = blitWindow(index);
  BlitSpan span;
  if (!blitSpan(w, col, row, buffer, 3, planes, span)) return;
  // Plain replace writes of the CPU byte to every enabled plane. Set/reset enable
  // is cleared too, so a value the library left there cannot alter the copy.
  graphicsOut(1, 0x00);
  graphicsOut(3, 0x00);
  graphicsOut(5, 0x08);
  graphicsOut(7, 0x00);
  graphicsOut(8, 0xFF);
  const uint16_t scheme = PlaneSchemes[planes];
  uint32_t screen = w.offset;
  const uint8_t* source = span.source;
  for (uint32_t i = 0; i < span.rows; ++i) {
    const uint32_t count = fitInMemory(screen, span.bytes, PlaneBytes);
    if (count == 0) break;
    const uint8_t* plane = source;
    for (uint16_t rest = scheme; rest != 0; rest >>= 4) {
      mapMask(static_cast<uint8_t>(rest & 0x0F));
      planarWriteRun(screen, plane, count);
      plane += span.planeRowBytes;
    }
    source += span.rowBytes;
    screen += stride;
  }
  // The state the graphics library expects.
  mapMask(0x0F);
  graphicsOut(3, 0x00);
  graphicsOut(5, 0x00);
  graphicsOut(7, 0x0F);
  graphicsOut(8, 0xFF);
  videoMarkChanged();
}

void selectImage(const uint8_t* buffer, uint16_t, uint8_t n) {
  selectImageWith(buffer, clampPlanes(n), 3);
}

uint8_t getPixel(int x, int y) {
  if (!insideSelected(x, y)) return 0;
  const SelectedImage& img = selectedImage;
  const uint8_t* p = imageRow(img.buffer, img.rowBytes, static_cast<uint32_t>(y)) +
                     (static_cast<uint32_t>(x) >> 3);
  const int bit = 7 - (x & 7);
  uint8_t value = 0;
  for (int k = img.planes - 1; k >= 0; --k)
    value = static_cast<uint8_t>(value << 1 | ((p[static_cast<size_t>(k) * img.planeRowBytes] >> bit) & 1));
  return value;
}

}  // namespace

const ImageOps PlanarImageOps = {prepareBlit, setWindow, blitRows, selectImage, getPixel,
                                 copyRectSelected};
