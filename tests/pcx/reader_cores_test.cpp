// Tests of loading large pictures on the host's cores: files that span several
// parts of the input and batches of lines load into the same bytes on all cores
// as on one, read in place or through the input buffers, and into the pixels a
// byte-by-byte decode of the file gives, with runs cut at line ends, files that
// end early and read errors on a later block.
#include "pcx/reader_fixture.h"

#include <string>
#include <vector>

#include "pcx/model_decode.h"
#include "platform/cores/cores.h"

namespace {

// The two kinds of large picture: 8 bits a pixel, and four planes of one bit.
enum class Kind { Bytes, Planes };

struct LargeFile {
  const char* what;
  Kind kind;
  int width, height;
  bool cutRuns = false;   // every line ends in a run longer than the line has room for
  std::string bytes;      // the whole file
};

uint32_t lineBytesOf(const LargeFile& f) {
  return f.kind == Kind::Bytes ? uint32_t(f.width) : 4u * uint32_t((f.width + 7) / 8);
}

// Photo-like lines: a slow gradient with noise, so runs are short and about a
// quarter of the bytes are C0h or more (each then costs a code). Four-plane
// pixels are the colours 0-15 packed bit by bit.
std::vector<uint8_t> photoLine(Kind kind, int width, int y, uint32_t& seed) {
  auto noise = [&] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 16) % 5;
  };
  if (kind == Kind::Bytes) {
    std::vector<uint8_t> line(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) line[size_t(x)] = uint8_t(x * 3 / 4 + y / 2 + noise());
    return line;
  }
  const int bpl = (width + 7) / 8;
  std::vector<uint8_t> line(size_t(bpl) * 4, 0);
  for (int x = 0; x < width; ++x) {
    const uint32_t colour = (uint32_t(x / 5 + y / 3) + noise() / 3) % 16;
    for (int k = 0; k < 4; ++k)
      if (colour & (1u << k)) line[size_t(k * bpl + x / 8)] |= uint8_t(0x80 >> (x % 8));
  }
  return line;
}

// Encodes a line; with a cut tail its last `tail` bytes (made equal) are one
// code of tail + extra, whose extra bytes the decoder drops at the line's end.
void appendLine(std::string& out, const std::vector<uint8_t>& line, int tail, int extra) {
  std::vector<uint8_t> code(line.size() * 2 + 2);
  const size_t body = line.size() - size_t(tail);
  code.resize(encodePcxRun(line.data(), body, code.data()));
  out.append(code.begin(), code.end());
  if (tail > 0) {
    out.push_back(char(0xC0 + tail + extra));
    out.push_back(char(line.back()));
  }
}

// emptyRuns(y, at) runs of nothing (C0h codes) start line y, whose codes start
// at data offset at: lines whose codes fill more than an input buffer. Bright
// 8-bit pixels are all C0h or more, so every byte of the file's data is too.
using EmptyRuns = size_t (*)(int y, size_t at);
LargeFile makeFile(const char* what, Kind kind, int width, int height, bool cutRuns, EmptyRuns emptyRuns = nullptr,
                   bool bright = false) {
  LargeFile f{what, kind, width, height, cutRuns, {}};
  PcxHeader h = kind == Kind::Bytes ? makeHeader(8, 1, width, height) : makeHeader(1, 4, width, height);
  for (int i = 0; i < 48; ++i) h.Colormap[i] = uint8_t(i * 5);
  uint8_t head[PcxHeaderSize];
  storePcxHeader(h, head);
  f.bytes.assign(reinterpret_cast<const char*>(head), PcxHeaderSize);
  uint32_t seed = uint32_t(width * 31 + height);
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> line = photoLine(kind, width, y, seed);
    if (bright)
      for (uint8_t& b : line) b |= 0xC0;
    const int tail = cutRuns ? 1 + y % 6 : 0, extra = 1 + y % 9;
    for (int k = 0; k < tail; ++k) line[line.size() - 1 - size_t(k)] = line.back();
    const size_t pairs = emptyRuns != nullptr ? emptyRuns(y, f.bytes.size() - PcxHeaderSize) : 0;
    for (size_t k = 0; k < pairs; ++k) f.bytes.append("\xC0\x77", 2);
    appendLine(f.bytes, line, tail, extra);
  }
  if (kind == Kind::Bytes) {
    f.bytes.push_back(12);
    for (int i = 0; i < 768; ++i) f.bytes.push_back(char(i * 11 + i / 3));
  }
  return f;
}

// The file's lines decoded a byte at a time, from its data up to dataEnd. When
// the file simply ends, the line it ends in keeps what came (the rest is colour
// 0); when a read was abandoned that line is blank. The rows after it are blank:
// not even converted.
struct Expected {
  std::vector<std::vector<uint8_t>> lines;
  int converted = 0;   // rows that hold converted lines
};
Expected expectedLines(const LargeFile& f, size_t dataEnd, bool abandoned) {
  const uint32_t length = lineBytesOf(f);
  const uint8_t* in = reinterpret_cast<const uint8_t*>(f.bytes.data()) + PcxHeaderSize;
  const size_t avail = std::min(dataEnd, f.bytes.size() - PcxHeaderSize);
  Expected e{std::vector<std::vector<uint8_t>>(size_t(f.height), std::vector<uint8_t>(length, 0)), f.height};
  size_t pos = 0;
  for (int y = 0; y < f.height; ++y) {
    std::vector<uint8_t>& line = e.lines[size_t(y)];
    const RunDecode r = modelDecodeRuns(in + pos, avail - pos, line.data(), length);
    pos += r.used;
    if (r.made < length) {
      if (abandoned) line.assign(length, 0);
      e.converted = abandoned ? y : y + 1;
      break;
    }
  }
  return e;
}

uint8_t filePixel(const LargeFile& f, const std::vector<uint8_t>& line, int x) {
  if (f.kind == Kind::Bytes) return line[size_t(x)];
  const size_t bpl = size_t(f.width + 7) / 8;
  uint8_t colour = 0;
  for (int k = 0; k < 4; ++k)
    if (line[size_t(k) * bpl + size_t(x / 8)] & (0x80 >> (x % 8))) colour |= uint8_t(1 << k);
  return colour;
}

struct Mode {
  const char* what;
  int index;
};
// MCGA256 decodes 8-bit lines straight into the rows; VGAHigh converts every line.
const Mode Modes[] = {{"MCGA256", ModeMcga256}, {"VGAHigh", ModeVgaHigh}};

// Every way a file reaches the picture; the first is the usual one.
struct Input {
  const char* what;
  uint32_t coreLimit;   // 0: all the host's cores
  bool views;
};
const Input Inputs[] = {{"all cores, read in place", 0, true},
                        {"one core, read in place", 1, true},
                        {"all cores, read into buffers", 0, false},
                        {"one core, read into buffers", 1, false}};

class ReaderCores : public PictureMachine {
 protected:
  void SetUp() override {
    PictureMachine::SetUp();
    savedLimit = coreLimit;
  }
  void TearDown() override {
    coreLimit = savedLimit;
    dosFileViews = true;
    PictureMachine::TearDown();
  }
  // Loads the file with the cores the limit allows, read in place (views) or
  // through the buffers; the picture buffer's bytes.
  std::vector<uint8_t> loadWith(const Input& input, const LargeFile& f, bool expectLoaded) {
    coreLimit = input.coreLimit;
    dosFileViews = input.views;
    putFile("LARGE.PCX", f.bytes);
    // The 8-bit file asks about its colours in a 16-colour mode.
    const bool ok = load("LARGE", {AnswerContinue});
    coreLimit = savedLimit;
    dosFileViews = true;
    EXPECT_EQ(ok, expectLoaded) << f.what << ", " << input.what;
    if (imageBuffer == nullptr) return {};
    return std::vector<uint8_t>(imageBuffer, imageBuffer + imageBufferSize);
  }
  // The loaded picture against the expected lines: every pixel of every eighth
  // row; of the others the first and last 64 (where cut runs end) and every
  // seventh between, which is enough to see a line in the wrong row or stale.
  void expectPixels(const LargeFile& f, const Expected& e, const std::string& where) {
    const bool mapped = f.kind == Kind::Bytes && conversionKind != FamilyByte256;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; x += y % 8 == 0 || x < 64 || x >= f.width - 64 ? 1 : 7) {
        const uint8_t v = filePixel(f, e.lines[size_t(y)], x);
        const uint8_t want = y >= e.converted ? 0 : mapped ? colourMap[v] : v;
        if (imageOps.getPixel(x, y) != want) {
          ADD_FAILURE() << where << ": pixel " << x << "," << y << " is " << int(imageOps.getPixel(x, y))
                        << ", not " << int(want);
          return;
        }
      }
  }
  uint32_t savedLimit = 0;
};

// About 2.5 MB of codes: three input buffers and many batches of lines.
const LargeFile& photo() {
  static const LargeFile f = makeFile("8-bit photo", Kind::Bytes, 2000, 1200, false);
  return f;
}
const LargeFile& planes() {
  static const LargeFile f = makeFile("four planes", Kind::Planes, 4800, 1000, false);
  return f;
}

TEST_F(ReaderCores, AllCoresAndOneLoadTheSameBytes) {
  struct Case {
    LargeFile file;
    size_t keep;   // bytes of the file written; 0 for all
  };
  const LargeFile cutPhoto = makeFile("8-bit, runs cut at the line ends", Kind::Bytes, 2000, 1200, true);
  const LargeFile cutPlanes = makeFile("four planes, runs cut at the line ends", Kind::Planes, 4800, 1000, true);
  // Short lines: full batches of lines, one after another from the same buffer.
  const LargeFile narrow = makeFile("8-bit, narrow and tall", Kind::Bytes, 120, 12000, true);
  // Lines whose codes (runs of nothing) need more than a whole buffer. Line 1
  // ends just after the third buffer's start, so that when line 2 has been
  // taken, line 3 leaves the buffer too full to read into.
  const LargeFile padded = makeFile("8-bit, lines longer than a buffer", Kind::Bytes, 300, 2000, false,
                                    [](int y, size_t at) -> size_t {
                                      if (y == 1) return (2 * PcxInputBufferSize - at) / 2;
                                      return y == 3 || y == 700 || y == 701 || y == 1999 ? 600000 : 0;
                                    });
  // No byte below C0h: only counting from the file's start tells a code from its
  // value, across every part of the input.
  const LargeFile bright = makeFile("8-bit, every byte C0h or more", Kind::Bytes, 1500, 800, true, nullptr, true);
  // Cut inside a line well into the second buffer, and (four planes) right
  // after a run code, before its value.
  const size_t photoCut = PcxHeaderSize + (photo().bytes.size() - PcxHeaderSize) * 3 / 5 + 7;
  size_t codeCut = planes().bytes.size() * 7 / 10;
  while (uint8_t(planes().bytes[codeCut - 1]) < 0xC0) ++codeCut;
  LargeFile shortPhoto = photo(), shortPlanes = planes();
  shortPhoto.what = "8-bit, ending inside a line";
  shortPlanes.what = "four planes, ending after a run code";
  const Case cases[] = {
      {photo(), 0},  {planes(), 0},          {cutPhoto, 0},           {cutPlanes, 0},
      {narrow, 0},   {padded, 0},            {bright, 0},             {shortPhoto, photoCut},
      {shortPlanes, codeCut},
  };
  for (const Case& c : cases) {
    LargeFile f = c.file;
    if (c.keep != 0) f.bytes.resize(c.keep);
    const auto lines = expectedLines(f, f.bytes.size(), false);
    for (const Mode& mode : Modes) {
      const std::string where = std::string(f.what) + " in " + mode.what;
      enterMode(mode.index);
      const std::vector<uint8_t> usual = loadWith(Inputs[0], f, true);
      ASSERT_FALSE(usual.empty()) << where;
      for (const Input& input : Inputs)
        ASSERT_TRUE(loadWith(input, f, true) == usual)
            << where << ": the picture differs between " << Inputs[0].what << " and " << input.what;
      expectPixels(f, lines, where);
    }
  }
}

// A read error on a later block of the picture's data. Cancel keeps the rows
// whose codes came before the failed block and blanks the rest; Continue reads
// the block again and the picture loads whole. The box comes once either way.
TEST_F(ReaderCores, ReadErrorOnALaterBlock) {
  static int prompts;
  static uint16_t answer;
  struct Case {
    const char* what;
    const LargeFile& file;
    int goodBlocks;   // data blocks read before the failure
    uint16_t answer;
  };
  const Case cases[] = {
      {"inside the second fill of the buffer, cancelled", photo(), 40, AnswerCancel},
      {"the first block of the second fill, cancelled", photo(), 32, AnswerCancel},
      {"inside the first fill, cancelled", planes(), 5, AnswerCancel},
      {"late in the file, cancelled", planes(), 60, AnswerCancel},
      {"inside the second fill, continued", photo(), 40, AnswerContinue},
      {"late in the file, continued", planes(), 60, AnswerContinue},
  };
  for (const Case& c : cases) {
    const bool cancelled = c.answer == AnswerCancel;
    const auto lines = cancelled ? expectedLines(c.file, size_t(c.goodBlocks) * PcxInputBlockSize, true)
                                 : expectedLines(c.file, c.file.bytes.size(), false);
    for (const Mode& mode : Modes) {
      const std::string where = std::string(c.file.what) + ", " + c.what + ", in " + mode.what;
      enterMode(mode.index);
      std::vector<uint8_t> usual;
      for (const Input& input : Inputs) {
        prompts = 0;
        answer = c.answer;
        setDiskErrorPrompt([](uint16_t) -> uint16_t { return ++prompts, answer; });
        // The header comes first, and an 8-bit file's palette block.
        const int before = c.file.kind == Kind::Bytes ? 2 : 1;
        dosInjectReadFailure(1, DosReadFault, before + c.goodBlocks);
        const std::vector<uint8_t> loaded = loadWith(input, c.file, !cancelled);
        EXPECT_EQ(prompts, 1) << where << ", " << input.what;
        EXPECT_TRUE(pcxImageReplaced) << where;
        ASSERT_FALSE(loaded.empty()) << where;
        if (usual.empty()) usual = loaded;
        ASSERT_TRUE(loaded == usual) << where << ": the picture differs between " << Inputs[0].what << " and "
                                     << input.what;
      }
      expectPixels(c.file, lines, where);
    }
  }
}

}  // namespace
