// Pictures written by netpbm and ImageMagick, loaded in each mode family and
// checked pixel by pixel against netpbm's own decoding of the same file.
#include <cstdio>
#include <fstream>

#include "pcx/colour_map.h"
#include "pcx/reader_fixture.h"

namespace {

struct Ppm {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// netpbm's decoding of a PCX file (P6, maxval 255).
bool decodeWithNetpbm(const std::filesystem::path& pcx, Ppm& out) {
  const std::string command = "pcxtoppm '" + pcx.string() + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  int maxval = 0;
  const bool head = std::fscanf(pipe, "P6 %d %d %d", &out.width, &out.height, &maxval) == 3 && maxval == 255;
  std::fgetc(pipe);
  out.rgb.resize(size_t(out.width) * out.height * 3);
  const bool body = head && std::fread(out.rgb.data(), 1, out.rgb.size(), pipe) == out.rgb.size();
  ::pclose(pipe);
  return body;
}

class Fixtures : public PictureMachine {
 protected:
  static std::filesystem::path dir;
  // Each test runs in a process of its own, several at once: every process makes
  // its own copies, so none reads a file another is still writing.
  static void SetUpTestSuite() {
    dir = makeScratchDir("pcx-fixtures");
    ASSERT_FALSE(dir.empty());
    const std::string command = std::string("bash '") + VANTOLY_SOURCE_DIR + "/tools/make_fixtures.sh' '" + dir.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { removeScratchDir(dir); }
  void copyIn(const char* name, const char* as) {
    std::filesystem::copy_file(dir / name, root / as, std::filesystem::copy_options::overwrite_existing);
  }
};
std::filesystem::path Fixtures::dir;

// How a pixel value is checked: its colour in the header's Colormap or in
// palette256 equals the source colour, or it is the source colour's standard
// EGA colour number (256-colour files in 16-colour modes are mapped down).
enum class Colours { Colormap, Palette256, EgaNumber };

TEST_F(Fixtures, PixelsMatchNetpbm) {
  struct Case {
    const char* file;
    int mode;
    bool warning;
    Colours colours;
  };
  const Case cases[] = {
      {"sixteen.pcx", ModeVgaHigh, false, Colours::Colormap},
      {"sixteen.pcx", ModeEgaLow, false, Colours::Colormap},
      {"sixteen_8bit.pcx", ModeVgaHigh, true, Colours::EgaNumber},
      {"sixteen_im.pcx", ModeEgaHigh, true, Colours::EgaNumber},
      {"many.pcx", ModeVgaMed2, true, Colours::EgaNumber},
      {"four_planes.pcx", ModeVgaHigh, false, Colours::Colormap},
      {"four_packed.pcx", ModeVgaMed1, false, Colours::Colormap},
      {"mono.pcx", ModeVgaHigh, false, Colours::Colormap},
      {"mono.pcx", ModeCgaHigh, false, Colours::Colormap},
      {"mono.pcx", ModeMcgaHigh, false, Colours::Colormap},
      {"mono.pcx", ModeMcga256, false, Colours::Palette256},
      {"many.pcx", ModeMcga256, false, Colours::Palette256},
      {"many_im.pcx", ModeMcga256, false, Colours::Palette256},
      {"sixteen_8bit.pcx", ModeMcga256, false, Colours::Palette256},
      {"wide.pcx", ModeMcga256, false, Colours::Palette256},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.file) + " in mode " + std::to_string(c.mode);
    Ppm expected;
    ASSERT_TRUE(decodeWithNetpbm(dir / c.file, expected)) << what;
    enterMode(c.mode);
    copyIn(c.file, "PIC.PCX");
    ASSERT_TRUE(load("PIC", c.warning ? std::vector<uint16_t>{AnswerContinue} : std::vector<uint16_t>{})) << what;
    EXPECT_EQ(answersLeft, 0) << what;
    ASSERT_EQ(currentHeader.Xmax + 1, expected.width) << what;
    ASSERT_EQ(currentHeader.Ymax + 1, expected.height) << what;
    int wrong = 0;
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x) {
        const uint8_t v = imageOps.getPixel(x, y);
        const uint8_t* rgb = c.colours == Colours::Palette256 ? palette256 + v * 3 : currentHeader.Colormap + (v & 15) * 3;
        const uint8_t* want = expected.rgb.data() + (size_t(y) * expected.width + x) * 3;
        const bool right = c.colours == Colours::EgaNumber ? v == egaColourOf(want[0], want[1], want[2])
                                                           : std::memcmp(rgb, want, 3) == 0;
        if (!right && wrong++ < 3)
          ADD_FAILURE() << what << ": pixel " << x << "," << y << " value " << int(v);
      }
  }
}

TEST_F(Fixtures, TrueColourFilesAreRefused) {
  for (const char* file : {"true.pcx", "true_im.pcx"}) {
    enterMode(ModeMcga256);
    copyIn(file, "PIC.PCX");
    EXPECT_FALSE(load("PIC", {AnswerContinue, AnswerContinue})) << file;
    EXPECT_EQ(answersLeft, 1) << file;
    EXPECT_EQ(imageBuffer, nullptr) << file;
  }
}

}  // namespace
