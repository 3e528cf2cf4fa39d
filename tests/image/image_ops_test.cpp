// The per-mode image operations: table choice, windows, blits into the emulated
// video memory, pixel reads and rectangle copies in every layout.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "image/image_ops.h"
#include "platform/video/adapter.h"

namespace {

// A buffer of exactly 4 + rowBytes x rows bytes, so a read past it is caught.
struct Picture {
  std::vector<uint8_t> bytes;
  uint32_t rowBytes = 0;
  Picture(uint16_t planeRowBytes, int planes, int rows)
      : bytes(ImageHeaderBytes + static_cast<size_t>(planeRowBytes) * planes * rows, 0),
        rowBytes(static_cast<uint32_t>(planeRowBytes) * planes) {
    setImageHeader(bytes.data(), planeRowBytes, static_cast<uint16_t>(rows - 1));
  }
  uint8_t* row(int y) { return imageRow(bytes.data(), rowBytes, static_cast<uint32_t>(y)); }
  const uint8_t* data() const { return bytes.data(); }
};

class ImageOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    videoReset(AdapterConfig{});
    resetBlitWindows();
  }
};

TEST_F(ImageOpsTest, HeaderAndSizes) {
  uint8_t header[4];
  setImageHeader(header, 0x1234, 479);
  EXPECT_EQ((std::vector<uint8_t>(header, header + 4)), (std::vector<uint8_t>{0x34, 0x12, 0xDF, 0x01}));
  EXPECT_EQ(imagePlaneRowBytes(header), 0x1234);
  EXPECT_EQ(imageLastRow(header), 479);
  EXPECT_EQ(imageBufferBytes(320, 480), 153604u);
  // Sizes past 32 bits saturate instead of wrapping to a small block.
  EXPECT_EQ(imageBufferBytes(4 * 65535, 65536), UINT32_MAX);
  EXPECT_EQ(imageBufferBytes(65536, 65536), UINT32_MAX);
}

TEST_F(ImageOpsTest, ChooseImageOpsPerDriver) {
  const struct { int driver, mode; const ImageOps* ops; uint16_t rowBytes; } cases[] = {
      {3, 0, &PlanarImageOps, 80},    {3, 1, &PlanarImageOps, 80},  {9, 2, &PlanarImageOps, 80},
      {17, 0, &PlanarImageOps, 40},   {1, 1, &CgaImageOps, 80},     {1, 4, &CgaImageOps, 80},
      {2, 5, &MonoLinearImageOps, 80}, {1, 5, &MonoLinearImageOps, 80}, {16, 0, &ByteImageOps, 320},
  };
  for (auto c : cases) {
    chooseImageOps(c.driver, c.mode);
    EXPECT_EQ(imageOps.blitRows, c.ops->blitRows) << c.driver << "/" << c.mode;
    EXPECT_EQ(imageOps.getPixel, c.ops->getPixel) << c.driver << "/" << c.mode;
    EXPECT_EQ(screenRowBytes, c.rowBytes) << c.driver << "/" << c.mode;
  }
  // Any other driver leaves the table and the row length as they were.
  chooseImageOps(16, 0);
  chooseImageOps(-1, 0);
  chooseImageOps(4, 0);
  EXPECT_EQ(imageOps.blitRows, ByteImageOps.blitRows);
  EXPECT_EQ(screenRowBytes, 320);
}

TEST_F(ImageOpsTest, WindowSlots) {
  const BlitWindow fresh = blitWindow(2);
  EXPECT_EQ(fresh.offset, 0u);
  EXPECT_EQ(fresh.widthBytes, 80);
  EXPECT_EQ(fresh.rows, 200);
  EXPECT_EQ(&blitWindow(5), &blitWindow(1));
  EXPECT_EQ(&blitWindow(-3), &blitWindow(1));

  const struct { const ImageOps* ops; uint16_t stride; uint8_t depth; int x, y, width, rows;
                 uint32_t offset; uint16_t widthBytes; int32_t step; } cases[] = {
      {&PlanarImageOps, 80, 4, 16, 10, 320, 100, 10 * 80 + 2, 40, 0},
      {&PlanarImageOps, 40, 4, 8, 3, 64, 5, 3 * 40 + 1, 8, 0},
      {&MonoLinearImageOps, 80, 1, 24, 479, 8, 1, 479 * 80 + 3, 1, 0},
      {&ByteImageOps, 320, 1, 4, 199, 316, 1, 199 * 320 + 4, 316, 0},
      // CGA, window on row 7: first row in the odd bank, the next in the even one.
      {&CgaImageOps, 80, 2, 8, 7, 40, 3, 3 * 80 + 8192 + 2, 10, 80 - 8192},
      {&CgaImageOps, 80, 1, 16, 7, 40, 3, 3 * 80 + 8192 + 2, 5, 80 - 8192},
      {&CgaImageOps, 80, 2, 8, 6, 40, 3, 3 * 80 + 2, 10, 8192},
  };
  for (auto c : cases) {
    c.ops->prepareBlit(c.stride, c.depth);
    c.ops->setWindow(1, c.x, c.y, c.width, c.rows);
    const BlitWindow& w = blitWindow(1);
    EXPECT_EQ(w.offset, c.offset) << c.x << "," << c.y;
    EXPECT_EQ(w.widthBytes, c.widthBytes) << c.x << "," << c.y;
    EXPECT_EQ(w.rows, c.rows);
    if (c.ops == &CgaImageOps) {
      EXPECT_EQ(w.step, c.step) << c.y;
    }
  }
}

TEST_F(ImageOpsTest, CgaBlitAlternatesBanksFromRowSeven) {
  Picture pic(20, 1, 4);
  for (int y = 0; y < 4; ++y) std::memset(pic.row(y), 0x10 + y, 20);
  CgaImageOps.selectImage(pic.data(), 80, 2);
  CgaImageOps.prepareBlit(80, 2);
  CgaImageOps.setWindow(1, 8, 7, 16, 4);
  CgaImageOps.blitRows(1, 4, 0, pic.data());
  const uint8_t* m = cgaMemory();
  const uint32_t rows[] = {3 * 80 + 8192 + 2, 4 * 80 + 2, 4 * 80 + 8192 + 2, 5 * 80 + 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m[rows[i]], 0x10 + i) << i;
    EXPECT_EQ(m[rows[i] + 3], 0x10 + i) << i;
    EXPECT_EQ(m[rows[i] + 4], 0) << "window is 4 bytes wide";
    EXPECT_EQ(m[rows[i] - 1], 0);
  }
}

// A two-plane buffer shows 0, 1, 2, 3 as 0, 3, 12, 15; one plane as 0, 15; three
// planes leave display plane 3 as it was.
TEST_F(ImageOpsTest, PlanarPlaneScheme) {
  const struct { int planes; uint8_t shown[4]; } cases[] = {
      {1, {0, 15, 0, 15}}, {2, {0, 3, 12, 15}}, {3, {8, 9, 10, 11}}, {4, {0, 1, 2, 3}}};
  for (auto c : cases) {
    videoReset(AdapterConfig{});
    std::memset(planeMemory(3), 0xFF, 80);  // display plane 3 holds ones beforehand
    Picture pic(1, c.planes, 1);
    // Pixels 0..3 take the values 0..3 (1 plane: 0, 1, 0, 1).
    uint8_t* r = pic.row(0);
    r[0] = 0x50;                    // plane 0: 0 1 0 1
    if (c.planes > 1) r[1] = 0x30;  // plane 1: 0 0 1 1
    PlanarImageOps.prepareBlit(80, static_cast<uint8_t>(c.planes));
    PlanarImageOps.setWindow(1, 0, 0, 8, 1);
    PlanarImageOps.blitRows(1, 0, 0, pic.data());
    for (int x = 0; x < 4; ++x) {
      int colour = 0;
      for (int k = 0; k < 4; ++k) colour |= ((planeMemory(k)[0] >> (7 - x)) & 1) << k;
      EXPECT_EQ(colour, c.shown[x]) << c.planes << " planes, pixel " << x;
    }
  }
}

TEST_F(ImageOpsTest, PlanarBlitLeavesTheLibrarysRegisterState) {
  // Whatever the library left, the copy is plain and the state afterwards is its own.
  portOut(0x3CE, 1);
  portOut(0x3CF, 0x0F);
  portOut(0x3CE, 3);
  portOut(0x3CF, 0x18);
  Picture pic(2, 4, 2);
  for (int y = 0; y < 2; ++y)
    for (int i = 0; i < 8; ++i) pic.row(y)[i] = static_cast<uint8_t>(0x11 * (i + 1) + y);
  PlanarImageOps.prepareBlit(80, 4);
  PlanarImageOps.setWindow(1, 0, 0, 16, 2);
  PlanarImageOps.blitRows(1, 0, 0, pic.data());
  EXPECT_EQ(sequencerReg(2), 0x0F);
  const struct { int reg; uint8_t value; } state[] = {{3, 0}, {5, 0}, {7, 0x0F}, {8, 0xFF}, {1, 0}};
  for (auto s : state) EXPECT_EQ(graphicsReg(s.reg), s.value) << "register " << s.reg;
  for (int y = 0; y < 2; ++y)
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 2; ++i)
        EXPECT_EQ(planeMemory(k)[y * 80 + i], pic.row(y)[k * 2 + i]) << y << " " << k << " " << i;
}

// Pixel values in every layout, planes 1 to 4 included.
TEST_F(ImageOpsTest, GetPixelPerLayout) {
  // Row 1 holds the pattern; pixel 9 of it is read.
  struct Case { const ImageOps* ops; uint8_t depth; uint16_t planeRowBytes; int planes; uint8_t bytes[6]; uint8_t expect; };
  const Case cases[] = {
      {&PlanarImageOps, 1, 2, 1, {0x00, 0x40}, 1},
      {&PlanarImageOps, 2, 2, 2, {0x00, 0x40, 0x00, 0x40}, 3},
      {&PlanarImageOps, 3, 2, 3, {0x00, 0x00, 0x00, 0x40, 0x00, 0x40}, 6},
      {&PlanarImageOps, 4, 2, 4, {0x00, 0x40, 0x00, 0x00}, 1},
      {&MonoLinearImageOps, 1, 2, 1, {0x00, 0x40}, 1},
      {&CgaImageOps, 1, 2, 1, {0x00, 0x40}, 1},
      {&CgaImageOps, 2, 4, 1, {0x00, 0x00, 0x30, 0x00}, 3},
      {&ByteImageOps, 1, 10, 1, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    Picture pic(c.planeRowBytes, c.planes, 2);
    std::memcpy(pic.row(1), c.bytes, std::min<size_t>(6, pic.rowBytes));
    if (c.ops == &ByteImageOps) pic.row(1)[9] = 200;
    c.ops->selectImage(pic.data(), 80, c.depth);
    const uint8_t expect = c.ops == &ByteImageOps ? 200 : c.expect;
    EXPECT_EQ(c.ops->getPixel(9, 1), expect) << "depth " << int(c.depth);
    EXPECT_EQ(c.ops->getPixel(8, 1), 0) << "depth " << int(c.depth);
    EXPECT_EQ(c.ops->getPixel(9, 0), 0) << "depth " << int(c.depth);
    // Outside the picture: 0, and nothing outside the (exact) buffer is read.
    std::memset(pic.bytes.data() + ImageHeaderBytes, 0xFF, pic.bytes.size() - ImageHeaderBytes);
    const int pastRight = c.ops == &ByteImageOps ? c.planeRowBytes : c.ops == &CgaImageOps && c.depth == 2 ? 4 * c.planeRowBytes : 8 * c.planeRowBytes;
    const int outside[][2] = {{-1, 0}, {0, -1}, {0, 2}, {pastRight, 1}, {100000, 100000}};
    for (auto o : outside) EXPECT_EQ(c.ops->getPixel(o[0], o[1]), 0) << o[0] << "," << o[1];
    EXPECT_NE(c.ops->getPixel(pastRight - 1, 1), 0);
  }
}

// Runs starting at a column that is not byte-aligned: the first pixel lands in the
// top bits, the next byte's bits fill in, and nothing past the row is read.
TEST_F(ImageOpsTest, CopyRectFromUnalignedColumns) {
  {  // 1 bit: x1 = 3 over two rows.
    Picture pic(2, 1, 2);
    pic.row(0)[0] = 0x1F;  // pixels 3..7 set
    pic.row(0)[1] = 0xA0;
    pic.row(1)[0] = 0x10;
    pic.row(1)[1] = 0xFF;
    MonoLinearImageOps.selectImage(pic.data(), 80, 1);
    uint8_t out[4] = {};
    MonoLinearImageOps.copyRect(3, 0, 15, 1, out);
    EXPECT_EQ(out[0], 0xFD);  // 11111 101
    EXPECT_EQ(out[1], 0x00);  // past the row: zeros, never the next row's bytes
    EXPECT_EQ(out[2], 0x87);
    EXPECT_EQ(out[3], 0xF8);
  }
  {  // 2 bits: x1 = 1, shift 2.
    Picture pic(2, 1, 1);
    pic.row(0)[0] = 0x1B;  // 0 1 2 3
    pic.row(0)[1] = 0xC0;  // 3 0 0 0
    CgaImageOps.selectImage(pic.data(), 80, 2);
    uint8_t out[2] = {};
    CgaImageOps.copyRect(1, 0, 4, 0, out);
    EXPECT_EQ(out[0], 0x6F);  // 1 2 3 3
  }
  {  // Planar, two planes: each plane's run in turn.
    Picture pic(2, 2, 1);
    uint8_t* r = pic.row(0);
    r[0] = 0x0F; r[1] = 0xF0; r[2] = 0x01; r[3] = 0x80;
    PlanarImageOps.selectImage(pic.data(), 80, 2);
    uint8_t out[4] = {};
    PlanarImageOps.copyRect(4, 0, 11, 0, out);
    // One byte a plane (n = (11 - 4) div 8 + 1), plane 0's run first.
    EXPECT_EQ((std::vector<uint8_t>(out, out + 3)), (std::vector<uint8_t>{0xFF, 0x18, 0x00}));
  }
  {  // Rows past the last come out blank.
    Picture pic(1, 1, 1);
    pic.row(0)[0] = 0xFF;
    MonoLinearImageOps.selectImage(pic.data(), 80, 1);
    uint8_t out[3] = {1, 1, 1};
    MonoLinearImageOps.copyRect(0, 0, 7, 2, out);
    EXPECT_EQ((std::vector<uint8_t>(out, out + 3)), (std::vector<uint8_t>{0xFF, 0, 0}));
  }
  {  // Bytes: a plain copy.
    Picture pic(5, 1, 2);
    for (int i = 0; i < 5; ++i) pic.row(1)[i] = static_cast<uint8_t>(i + 1);
    ByteImageOps.selectImage(pic.data(), 320, 1);
    uint8_t out[3] = {};
    ByteImageOps.copyRect(2, 1, 4, 1, out);
    EXPECT_EQ((std::vector<uint8_t>(out, out + 3)), (std::vector<uint8_t>{3, 4, 5}));
  }
}

TEST_F(ImageOpsTest, CopyBitsShifted) {
  const uint8_t src[3] = {0x81, 0x42, 0xFF};
  const struct { size_t n; int shift; uint8_t mask; size_t avail; uint8_t out[3]; } cases[] = {
      {3, 0, 0xFF, 3, {0x81, 0x42, 0xFF}},
      {3, 0, 0xF0, 3, {0x81, 0x42, 0xF0}},
      {2, 1, 0xFF, 3, {0x02, 0x85}},
      {3, 4, 0xFF, 3, {0x14, 0x2F, 0xF0}},  // past the source: zeros
      {2, 4, 0xFF, 1, {0x10, 0x00}},
      {3, 0, 0xFF, 2, {0x81, 0x42, 0x00}},
  };
  for (auto c : cases) {
    uint8_t out[3] = {0xEE, 0xEE, 0xEE};
    copyBitsShifted(src, out, c.n, c.shift, c.mask, c.avail);
    for (size_t i = 0; i < c.n; ++i) EXPECT_EQ(out[i], c.out[i]) << "shift " << c.shift << " byte " << i;
    if (c.n < 3) {
      EXPECT_EQ(out[c.n], 0xEE) << "writes n bytes only";
    }
  }
}

// A full 640 x 480 x 16 picture (153,604 bytes) blitted and read across every 64 KB boundary.
TEST_F(ImageOpsTest, PicturesBeyondSixtyFourKilobytes) {
  const int rows = 480;
  Picture pic(80, 4, rows);
  ASSERT_EQ(pic.bytes.size(), 153604u);
  for (size_t i = ImageHeaderBytes; i < pic.bytes.size(); ++i)
    pic.bytes[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  chooseImageOps(9, 2);
  imageOps.selectImage(pic.data(), screenRowBytes, 4);
  imageOps.prepareBlit(screenRowBytes, 4);
  imageOps.setWindow(1, 0, 0, 640, rows);
  imageOps.blitRows(1, 0, 0, pic.data());
  for (int y = 0; y < rows; ++y)
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ(std::memcmp(planeMemory(k) + y * 80, pic.row(y) + k * 80, 80), 0) << y << " plane " << k;
  // Rows holding the boundaries at 65536 and 131072 bytes into the buffer.
  for (uint32_t boundary : {65536u, 131072u}) {
    const int y = static_cast<int>((boundary - ImageHeaderBytes) / pic.rowBytes);
    for (int x = 0; x < 640; x += 37) {
      int expect = 0;
      for (int k = 0; k < 4; ++k) expect |= ((pic.row(y)[k * 80 + x / 8] >> (7 - x % 8)) & 1) << k;
      ASSERT_EQ(imageOps.getPixel(x, y), expect) << x << "," << y;
    }
    std::vector<uint8_t> out(2 * 4 * 80);
    imageOps.copyRect(0, y, 639, y + 1, out.data());
    EXPECT_EQ(std::memcmp(out.data(), pic.row(y), 2 * pic.rowBytes), 0) << y;
  }
  // Scrolled down so the window passes the picture's end: only its rows are copied.
  videoReset(AdapterConfig{});
  imageOps.blitRows(1, 0, rows - 10, pic.data());
  EXPECT_EQ(std::memcmp(planeMemory(0) + 9 * 80, pic.row(rows - 1), 80), 0);
  EXPECT_EQ(planeMemory(0)[10 * 80], 0);
}

// Windows wider or taller than the picture and scroll positions near its end copy
// only what the buffer holds (the buffers are exact, so an over-read would show).
TEST_F(ImageOpsTest, BlitsClipToThePicture) {
  struct Case { const ImageOps* ops; uint16_t stride; uint8_t depth; uint16_t planeRowBytes; int planes; const uint8_t* (*memory)(); };
  const Case cases[] = {
      {&PlanarImageOps, 80, 2, 3, 2, [] { return static_cast<const uint8_t*>(planeMemory(0)); }},
      {&CgaImageOps, 80, 2, 4, 1, [] { return static_cast<const uint8_t*>(cgaMemory()); }},
      {&MonoLinearImageOps, 80, 1, 3, 1, [] { return static_cast<const uint8_t*>(linearMemory()); }},
      {&ByteImageOps, 320, 1, 10, 1, [] { return static_cast<const uint8_t*>(linearMemory()); }},
  };
  for (const Case& c : cases) {
    videoReset(AdapterConfig{});
    Picture pic(c.planeRowBytes, c.planes, 3);
    std::memset(pic.bytes.data() + ImageHeaderBytes, 0x77, pic.bytes.size() - ImageHeaderBytes);
    c.ops->prepareBlit(c.stride, c.depth);
    c.ops->setWindow(1, 0, 0, 320, 100);
    const int perByte = c.ops == &ByteImageOps ? 1 : c.ops == &CgaImageOps ? 4 : 8;
    c.ops->blitRows(1, perByte, 1, pic.data());  // one byte in, one row down
    const uint8_t* m = c.memory();
    EXPECT_EQ(m[0], 0x77);
    EXPECT_EQ(m[c.planeRowBytes - 2], 0x77);
    EXPECT_EQ(m[c.planeRowBytes - 1], 0) << "only the bytes right of the column";
    const uint32_t third = c.ops == &CgaImageOps ? 80 : c.stride * 2u;  // CGA row 2 = even bank, next line
    EXPECT_EQ(m[third], 0) << "only the two rows below the scroll row";
    c.ops->blitRows(1, 8 * c.planeRowBytes, 0, pic.data());  // beyond the right edge: nothing
    c.ops->blitRows(1, 0, 3, pic.data());                    // beyond the last row: nothing
  }
}

}  // namespace
