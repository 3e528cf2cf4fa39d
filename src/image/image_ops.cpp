// The ImageBuffer header, the blit windows, the current operation table and the
// shared pieces of the four implementations.
#include "image/image_ops.h"

#include <cstring>

#include "image/huge.h"
#include "image/image_common.h"
#include "platform/video/adapter.h"

namespace {

// Holds what the mode families share: the blit windows, the current operation table and the
// selected image. chooseImageOps installs a table, whose setWindow fills a window slot; its
// blitRows later reads that slot, clips it against the picture with blitSpan and copies rows to
// video memory. Pixel reading goes another way: selectImage records a buffer in selectedImage, and
// getPixel and copyRect work from that record, so a selection has to come first.
BlitWindow windows[BlitWindowCount];

void noPrepare(uint16_t, uint8_t) {}
void noWindow(int, int, int, int, int) {}
void noBlit(int, int, int, const uint8_t*) {}
void noSelect(const uint8_t*, uint16_t, uint8_t) {}
uint8_t noPixel(int, int) { return 0; }
void noCopy(int, int, int, int, uint8_t*) {}

}  // namespace

// The stubs keep each slot callable before a mode is chosen, so callers need no null test.
ImageOps imageOps = {noPrepare, noWindow, noBlit, noSelect, noPixel, noCopy};
uint16_t screenRowBytes = 80;
SelectedImage selectedImage;

uint16_t imagePlaneRowBytes(const uint8_t* buffer) {
  // Built low byte first, whatever the machine's byte order or the buffer's alignment: bytes 40h
  // 01h give 320.
  return static_cast<uint16_t>(buffer[0] | buffer[1] << 8);
}

uint16_t imageLastRow(const uint8_t* buffer) {
  return static_cast<uint16_t>(buffer[2] | buffer[3] << 8);
}

// lastRow is an index, not a count: 200 rows are stored as 199, so a header cannot describe a
// picture without rows.
void setImageHeader(uint8_t* buffer, uint16_t planeRowBytes, uint16_t lastRow) {
  buffer[0] = static_cast<uint8_t>(planeRowBytes);
  buffer[1] = static_cast<uint8_t>(planeRowBytes >> 8);
  buffer[2] = static_cast<uint8_t>(lastRow);
  buffer[3] = static_cast<uint8_t>(lastRow >> 8);
}

uint32_t imageBufferBytes(uint32_t rowBytes, uint32_t rows) {
  // A size that does not fit in 32 bits must not wrap round to a small block that
  // the rows would then overrun: it saturates, and no heap can grant it.
  const uint64_t bytes = ImageHeaderBytes + uint64_t{rowBytes} * rows;
  return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

uint8_t* imageRow(uint8_t* buffer, uint32_t rowBytes, uint32_t row) {
  // The offset travels as a signed 32-bit delta, so it has to stay below 2 GB. With rowBytes 320,
  // row 2 starts at 4 + 640 = 644.
  return hugeAdd(buffer, static_cast<int32_t>(ImageHeaderBytes + rowBytes * row));
}

const uint8_t* imageRow(const uint8_t* buffer, uint32_t rowBytes, uint32_t row) {
  return hugeAdd(buffer, static_cast<int32_t>(ImageHeaderBytes + rowBytes * row));
}

// The mask equals a modulo only while BlitWindowCount is a power of two; index 5 lands in slot 1.
BlitWindow& blitWindow(int index) { return windows[index & (BlitWindowCount - 1)]; }

void resetBlitWindows() {
  for (BlitWindow& w : windows) w = BlitWindow{};
}

// Windows and selectedImage keep their old values here. Their offsets and shifts belong to the
// previous layout, so both must be set again after a change of family.
void chooseImageOps(int driver, int mode) {
  switch (driver) {
    case 3:   // EGA
    case 9:   // VGA
      imageOps = PlanarImageOps;
      screenRowBytes = 80;
      break;
    case 17:  // 320 x 200 x 16
      imageOps = PlanarImageOps;
      screenRowBytes = 40;
      break;
    case 1:   // CGA
    case 2:   // MCGA
      imageOps = mode == 5 ? MonoLinearImageOps : CgaImageOps;
      screenRowBytes = 80;
      break;
    case 16:  // 320 x 200 x 256
      imageOps = ByteImageOps;
      screenRowBytes = 320;
      break;
    default:
      break;
  }
}

void copyBitsShifted(const uint8_t* src, uint8_t* dest, size_t n, int shift, uint8_t lastMask,
                     size_t srcBytes) {
  if (n == 0) return;
  shift &= 7;
  if (shift == 0) {
    size_t have = n < srcBytes ? n : srcBytes;
    std::memcpy(dest, src, have);
    if (have < n) std::memset(dest + have, 0, n - have);
  } else {
    const int back = 8 - shift;
    // Bulk: both bytes readable.
    size_t bulk = srcBytes > 0 ? srcBytes - 1 : 0;
    // The bulk loop reads src[i + 1], so the last readable byte is left to the tail loop, which
    // shifts in zeros. With shift 3, A5h followed by 3Ch gives 28h | 01h = 29h.
    if (bulk > n) bulk = n;
    for (size_t i = 0; i < bulk; ++i)
      dest[i] = static_cast<uint8_t>(src[i] << shift | src[i + 1] >> back);
    for (size_t i = bulk; i < n; ++i) {
      unsigned a = i < srcBytes ? src[i] : 0;
      dest[i] = static_cast<uint8_t>(a << shift);
    }
  }
  // Needs the early return for n == 0, or the index would wrap.
  dest[n - 1] &= lastMask;
}

// Keeps the pointer but copies the header fields, so the buffer must outlive the selection and be
// selected again if its header changes. A null buffer gives zero row bytes.
void selectImageWith(const uint8_t* buffer, uint8_t planes, uint8_t columnShift) {
  selectedImage.buffer = buffer;
  selectedImage.planes = planes;
  selectedImage.columnShift = columnShift;
  selectedImage.planeRowBytes = buffer != nullptr ? imagePlaneRowBytes(buffer) : 0;
  selectedImage.lastRow = buffer != nullptr ? imageLastRow(buffer) : 0;
  selectedImage.rowBytes = static_cast<uint32_t>(selectedImage.planeRowBytes) * planes;
}

bool blitSpan(const BlitWindow& window, int col, int row, const uint8_t* buffer,
              int columnShift, int planes, BlitSpan& span) {
  if (buffer == nullptr) return false;
  if (col < 0) col = 0;
  if (row < 0) row = 0;
  const uint16_t planeRowBytes = imagePlaneRowBytes(buffer);
  const uint32_t height = imageLastRow(buffer) + 1u;
  const uint32_t firstByte = static_cast<uint32_t>(col) >> columnShift;
  // Refusing a start outside the picture first keeps the unsigned subtractions below from
  // wrapping.
  if (static_cast<uint32_t>(row) >= height || firstByte >= planeRowBytes) return false;
  span.planeRowBytes = planeRowBytes;
  span.rowBytes = static_cast<uint32_t>(planeRowBytes) * static_cast<uint32_t>(planes);
  span.rows = window.rows;
  if (span.rows > height - static_cast<uint32_t>(row)) span.rows = height - static_cast<uint32_t>(row);
  span.bytes = window.widthBytes;
  // With 100 bytes a row, first byte 30 and a window of 80, only 70 are copied.
  if (span.bytes > planeRowBytes - firstByte) span.bytes = planeRowBytes - firstByte;
  span.source = imageRow(buffer, span.rowBytes, static_cast<uint32_t>(row)) + firstByte;
  return span.rows > 0 && span.bytes > 0;
}

void setLinearWindow(int index, int x, int y, int width, int rows, uint32_t stride, int columnShift) {
  BlitWindow& w = blitWindow(index);
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  w.offset = static_cast<uint32_t>(y) * stride + (static_cast<uint32_t>(x) >> columnShift);
  // Rounds down to whole bytes: 20 pixels at eight a byte give 2 bytes.
  w.widthBytes = static_cast<uint16_t>(width > 0 ? width >> columnShift : 0);
  w.rows = static_cast<uint16_t>(rows > 0 ? rows : 0);
}

void blitLinearRows(int index, int col, int row, const uint8_t* buffer, int columnShift,
                    uint32_t stride) {
  constexpr uint32_t LinearBytes = 65536;
  const BlitWindow& w = blitWindow(index);
  BlitSpan span;
  if (!blitSpan(w, col, row, buffer, columnShift, 1, span)) return;
  uint8_t* memory = linearMemory();
  uint32_t screen = w.offset;
  const uint8_t* source = span.source;
  for (uint32_t i = 0; i < span.rows; ++i) {
    // A row crossing the end is cut, and the next one ends the loop: from offset 65500, 36 of 80
    // bytes fit.
    const uint32_t count = fitInMemory(screen, span.bytes, LinearBytes);
    if (count == 0) break;
    std::memcpy(memory + screen, source, count);
    source += span.rowBytes;
    screen += stride;
  }
  videoMarkChanged();
}

void copyRectSelected(int x1, int y1, int x2, int y2, uint8_t* dest) {
  const SelectedImage& img = selectedImage;
  if (img.buffer == nullptr || x1 < 0 || y1 < 0 || x2 < x1 || y2 < y1) return;
  const int shiftBits = img.columnShift;
  const uint32_t pixelsPerByte = 1u << shiftBits;
  const uint32_t bitsPerPixel = 8u >> shiftBits;
  const uint32_t firstByte = static_cast<uint32_t>(x1) >> shiftBits;
  const size_t n = (static_cast<uint32_t>(x2 - x1) >> shiftBits) + 1;
  // At two bits a pixel, x1 = 5 is the second pixel of its byte, so the shift is 2.
  const int shift = static_cast<int>((static_cast<uint32_t>(x1) % pixelsPerByte) * bitsPerPixel);
  // Limits reading to one plane's row; otherwise bits of the next plane or row would be shifted in
  // at the right edge.
  const size_t readable = firstByte < img.planeRowBytes ? img.planeRowBytes - firstByte : 0;
  for (int y = y1; y <= y2; ++y) {
    if (y > img.lastRow) {  // rows the picture does not have come out blank
      std::memset(dest, 0, n * img.planes);
      dest += n * img.planes;
      continue;
    }
    const uint8_t* row = imageRow(img.buffer, img.rowBytes, static_cast<uint32_t>(y)) + firstByte;
    for (int k = 0; k < img.planes; ++k) {
      // Mask FFh leaves pixels after x2 in the last byte as they are, so callers must not expect
      // them cleared.
      copyBitsShifted(row + static_cast<size_t>(k) * img.planeRowBytes, dest, n, shift, 0xFF,
                      readable);
      dest += n;
    }
  }
}
