// The picture view: window placement, scroll limits and the full-screen hint colour.
#include <gtest/gtest.h>

#include <vector>

#include "image/image_ops.h"
#include "image/picture.h"
#include "image/view.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/view_keys.h"

namespace {

// The values useMode copies into the globals. alignMask is a negative power of two, so x &
// alignMask rounds down: 140 & -8 = 136, 198 & -4 = 196.
struct ModeSetting {
  int driver, mode, index, alignMask, maxX, maxY;
};
constexpr ModeSetting VgaHigh{9, 2, ModeVgaHigh, -8, 639, 479};
constexpr ModeSetting Mcga256{16, 0, ModeMcga256, -4, 319, 199};
constexpr ModeSetting CgaMed{1, 1, ModeCgaMed, -4, 319, 199};

// A picture of the given size held as the one picture, with the view area set.
class View : public ::testing::Test {
 protected:
  // imageBuffer points into the fixture's own vector, which is destroyed after each test, so the
  // global must not keep the pointer.
  void TearDown() override {
    imageBuffer = nullptr;
    imageBufferSize = 0;
  }
  // Sets every mode global the tests vary, so no case inherits one from the case before.
  // lineHeight + lineGap = 14 is what puts the hint line at maxY - 14.
  void useMode(const ModeSetting& m, Rect view) {
    currentDriver = m.driver;
    currentMode = m.mode;
    currentModeIndex = m.index;
    alignMask = m.alignMask;
    maxX = m.maxX;
    maxY = m.maxY;
    lineHeight = 12;
    lineGap = 2;
    ViewArea = view;
    chooseImageOps(m.driver, m.mode);
  }
  // Only the header is filled in, with 16 spare bytes and no rows of pixels, so these tests can
  // check geometry but not draw. The image header takes the width in whole bytes (317 gives 40)
  // and the height less one; Xmax keeps the exact last column, 316. The pointer is taken after
  // assign, which may move the vector's storage.
  void usePicture(int width, int height) {
    buffer.assign(ImageHeaderBytes + 16, 0);
    setImageHeader(buffer.data(), static_cast<uint16_t>((width + 7) / 8), static_cast<uint16_t>(height - 1));
    currentHeader.Xmax = static_cast<int16_t>(width - 1);
    currentHeader.Ymax = static_cast<int16_t>(height - 1);
    imageBuffer = buffer.data();
  }
  std::vector<uint8_t> buffer;
};

TEST_F(View, MainWindowIsCentredAndAligned) {
  // View area 100..499 x 50..349: A = 399, D = 299.
  const Rect area{100, 50, 499, 349};
  struct Case {
    const char* what;
    ModeSetting mode;
    int width, height;
    ViewWindow expected;
    bool scrollX, scrollY;
  };
  // The expected places follow from the last column and row: width 320 gives 100 + (399 - 319) / 2
  // = 140, aligned down to 136, and height 200 gives 50 + (299 - 199) / 2 = 100. A full-width
  // window moves from 100 to 96, left of the view area. Rounding decides scrolling too: 203
  // columns cut to 200 leave some hidden, while 204 show them all.
  const Case cases[] = {
      {"small picture centred, x aligned down", VgaHigh, 320, 200, {136, 100, 320, 200}, false, false},
      {"odd width rounded up to whole bytes", VgaHigh, 317, 200, {136, 100, 320, 200}, false, false},
      {"larger than the view", VgaHigh, 1000, 800, {96, 50, 400, 300}, true, true},
      {"exactly as wide as the view", VgaHigh, 400, 300, {96, 50, 400, 300}, false, false},
      {"one column wider than the view", VgaHigh, 401, 301, {96, 50, 400, 300}, true, true},
      {"one-row picture", VgaHigh, 640, 1, {96, 199, 400, 1}, true, false},
      {"256 colours round down to 4", Mcga256, 203, 10, {196, 195, 200, 10}, true, false},
      {"CGA 4 colours round up to 4", CgaMed, 203, 10, {196, 195, 204, 10}, false, false},
  };
  for (const Case& c : cases) {
    useMode(c.mode, area);
    usePicture(c.width, c.height);
    // A stale offset, so the zeros expected below prove that the two calls reset it.
    viewScroll.col = viewScroll.row = 7;
    setupMainView();
    computeScrollState();
    EXPECT_EQ(viewWindow.x, c.expected.x) << c.what;
    EXPECT_EQ(viewWindow.y, c.expected.y) << c.what;
    EXPECT_EQ(viewWindow.width, c.expected.width) << c.what;
    EXPECT_EQ(viewWindow.rows, c.expected.rows) << c.what;
    EXPECT_EQ(viewScroll.col, 0) << c.what;
    EXPECT_EQ(viewScroll.row, 0) << c.what;
    EXPECT_EQ(viewScroll.canScrollX, c.scrollX) << c.what;
    EXPECT_EQ(viewScroll.canScrollY, c.scrollY) << c.what;
  }
}

TEST_F(View, ScrollStopsWithTheLastColumnAndRowAtTheEdge) {
  useMode(VgaHigh, Rect{100, 50, 499, 349});
  // The window is 400 x 300, so the last offsets are column 401 - 400 = 1 and row 1000 - 300 =
  // 700.
  usePicture(401, 1000);
  setupMainView();
  computeScrollState();
  struct Step { uint16_t key; int col, row; };
  // Keys are BIOS codes, scan code in the high byte and character in the low one. Each step starts
  // where the one before ended: a page is 150 rows, so 604 + 150 = 754 is clamped to 700, and
  // paging up then gives 550.
  const Step steps[] = {
      {0x4D00, 1, 0},     // Right: one column is all there is
      {0x4D00, 1, 0},
      {0x4B00, 0, 0},     // Left
      {0x4B00, 0, 0},
      {0x5000, 0, 4},     // Down
      {0x5100, 0, 154},   // PgDn: half the window
      {0x7600, 0, 304},
      {0x7600, 0, 454},
      {0x7600, 0, 604},
      {0x7600, 0, 700},   // clamped: rows 700..999 shown
      {0x4900, 0, 550},   // PgUp
      {0x8400, 0, 400},
      {0x4800, 0, 396},   // Up
      {0x7400, 1, 396},   // Ctrl-Right
      {0x4700, 0, 396},   // Home
      {0x4F00, 1, 396},   // End
      {0x1C0D, 1, 396},   // not a scroll key
  };
  for (const Step& s : steps) {
    applyScrollKey(s.key);
    EXPECT_EQ(viewScroll.col, s.col) << std::hex << s.key;
    EXPECT_EQ(viewScroll.row, s.row) << std::hex << s.key;
  }
}

TEST_F(View, DirectionThatCannotScrollStaysPut) {
  useMode(VgaHigh, Rect{100, 50, 499, 349});
  // Exactly the window's size, so neither direction has anything hidden.
  usePicture(400, 300);
  setupMainView();
  computeScrollState();
  for (uint16_t key : {0x4D00, 0x5000, 0x5100, 0x4F00}) applyScrollKey(key);
  EXPECT_EQ(viewScroll.col, 0);
  EXPECT_EQ(viewScroll.row, 0);
}

// The window is placed on the whole screen, not in the view area passed to useMode. In 640 x 480
// the hint starts at row 465, leaving rows 0 to 464. A height of 51 gives y = (465 - 50) / 2 =
// 207, and 100 rows in the 200-line mode give (185 - 99) / 2 = 43.
TEST_F(View, FullWindowEndsAboveTheHint) {
  struct Case {
    const char* what;
    ModeSetting mode;
    int width, height;
    ViewWindow expected;
  };
  // Hint line at maxY - 14.
  const Case cases[] = {
      {"screen-sized picture", VgaHigh, 640, 480, {0, 0, 640, 465}},
      {"one-row picture", VgaHigh, 640, 1, {0, 232, 640, 1}},
      {"small picture centred", VgaHigh, 101, 51, {264, 207, 104, 51}},
      {"321 wide in 256 colours", Mcga256, 321, 100, {0, 43, 320, 100}},
  };
  for (const Case& c : cases) {
    useMode(c.mode, Rect{100, 50, 499, 349});
    usePicture(c.width, c.height);
    setupFullView();
    EXPECT_EQ(viewWindow.x, c.expected.x) << c.what;
    EXPECT_EQ(viewWindow.y, c.expected.y) << c.what;
    EXPECT_EQ(viewWindow.width, c.expected.width) << c.what;
    EXPECT_EQ(viewWindow.rows, c.expected.rows) << c.what;
  }
}

TEST(ContrastColour, FarthestBrightnessFromEntryZero) {
  struct Case {
    const char* what;
    std::vector<uint8_t> palette;  // n + 1 triples
    int expected;
  };
  // No case expects entry 1, even where it is farthest: the answer is then 2, or 3 where entry 2
  // has the same colour as entry 0. The green case uses the same value, 40, for each component, so
  // only the weights can decide it.
  const Case cases[] = {
      {"entry 1 farthest still gives 2", {0, 0, 0, 63, 63, 63, 10, 10, 10, 20, 20, 20}, 2},
      {"last entry farthest", {0, 0, 0, 1, 1, 1, 2, 2, 2, 60, 60, 60}, 3},
      {"ties keep the first", {0, 0, 0, 1, 1, 1, 50, 0, 0, 50, 0, 0}, 2},
      {"dark farthest from a light entry 0", {63, 63, 63, 60, 60, 60, 62, 62, 62, 0, 0, 0}, 3},
      {"green weighs most", {0, 0, 0, 0, 0, 0, 0, 0, 40, 40, 0, 0, 0, 40, 0}, 4},
      {"two-colour picture: white in entries 1 and 3, black 2", {0, 0, 0, 63, 63, 63, 0, 0, 0, 63, 63, 63}, 3},
      {"entry 2 as far as entry 1 stays 2", {0, 0, 0, 63, 63, 63, 63, 63, 63, 63, 63, 63}, 2},
  };
  // The second argument is the index of the last entry, not the count: 12 bytes are four triples,
  // so 3 is passed.
  for (const Case& c : cases)
    EXPECT_EQ(pickContrastColour(c.palette.data(), static_cast<int>(c.palette.size() / 3) - 1), c.expected)
        << c.what;
}

}  // namespace
