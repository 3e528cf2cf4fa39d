// Tests of writeRect: headers per layout, the palette block, clips from the
// middle of a byte, the replace question, disk errors, and round trips.
#include "pcx/reader_fixture.h"

#include "pcx/pcx_writer.h"
#include "ui/error_text.h"

namespace {

using Writer = PictureMachine;

// The header bytes go through a zeroed buffer, so a file shorter than a header parses as if padded
// with zeros and the copy never reads past the string.
PcxHeader headerOf(const std::string& bytes) {
  PcxHeader h;
  uint8_t head[PcxHeaderSize] = {};
  std::memcpy(head, bytes.data(), std::min(bytes.size(), PcxHeaderSize));
  parsePcxHeader(head, h);
  return h;
}

// Decodes Ymax + 1 lines of all planes together and then asks for one byte more, which has to
// fail. A file that stops early fails on whole, one that carries anything after the picture fails
// on extra.
bool endsAfterLines(const char* path, const PcxHeader& h) {
  int handle = -1;
  uint8_t head[PcxHeaderSize];
  uint16_t done = 0;
  if (dosOpen(path, OpenRead, handle) != 0) return false;
  // Reading the header moves the handle to the first coded byte, where startPcxInput has to begin.
  dosRead(handle, head, sizeof head, done);
  startPcxInput(handle);
  std::vector<uint8_t> line(size_t(h.BytesPerLine) * h.NPlanes);
  bool whole = true;
  for (int y = 0; y <= h.Ymax; ++y) whole = whole && decodePcxLine(line.data(), uint32_t(line.size()));
  uint8_t more = 0;
  // One byte is enough to notice a palette block: its leading 12 is below C0h and would decode as
  // a plain byte.
  const bool extra = decodePcxLine(&more, 1);
  dosClose(handle);
  return whole && !extra;
}

// Builds a picture whose bytes differ by column and row, so that a shifted or swapped line shows
// up in a comparison. The header colours are filled for each layout, the 768-byte palette for 8
// bits only.
PcxPicture pattern(int bits, int planes, int width, int height) {
  PcxPicture p;
  p.header = makeHeader(bits, planes, width, height);
  for (int i = 0; i < 48; ++i) p.header.Colormap[i] = uint8_t(i * 5 + 3);
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> line(size_t(p.header.BytesPerLine) * planes);
    // Every fifth byte has C0h added, modulo 256. At y = 0, byte 0 becomes C0h, which the encoder
    // must write as a run of one, while byte 1 is 1Dh and byte 5 wraps to 51h, both plain bytes.
    for (size_t i = 0; i < line.size(); ++i) line[i] = uint8_t(i * 29 + y * 7 + (i % 5 == 0 ? 0xC0 : 0));
    p.lines.push_back(line);
  }
  if (bits == 8) {
    p.palette = true;
    for (int i = 0; i < 768; ++i) p.rgb[i] = uint8_t(i * 3);
  }
  return p;
}

TEST_F(Writer, SaveAsInMcga256WritesThePaletteBlock) {
  enterMode(ModeMcga256);
  putFile("SRC.PCX", pcxBytes(pattern(8, 1, 33, 5)));
  ASSERT_TRUE(load("SRC"));
  ASSERT_TRUE(writeRect(wholePicture("COPY")));
  const std::string bytes = readHost(root / "COPY.PCX");
  const PcxHeader h = headerOf(bytes);
  EXPECT_EQ(h.Version, 5);
  EXPECT_EQ(h.BitsPerPixel, 8);
  EXPECT_EQ(h.NPlanes, 1);
  EXPECT_EQ(h.BytesPerLine, 33);
  EXPECT_EQ(h.HDpi, 320);
  EXPECT_EQ(h.VDpi, 200);
  // More than a header plus a palette block, which also keeps the offsets counted from the end
  // inside the string.
  ASSERT_GT(bytes.size(), 769u + 128u);
  // The block is 769 bytes long, the marker 12 and then 256 colours of three bytes, so the marker
  // is found by counting back from the end.
  EXPECT_EQ(uint8_t(bytes[bytes.size() - 769]), 12);
  EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 768, palette256, 768), 0);
  EXPECT_STREQ(currentFileName, "SRC");   // "^F" names the loaded picture again
}

TEST_F(Writer, HeadersFollowTheLayout) {
  struct Case {
    const char* what;
    int mode, bits, planes, width;
    int savedBits, savedPlanes, savedBytesPerLine;
    // Keys handed to load for the questions it asks; an empty list is for files that load without
    // one.
    std::vector<uint16_t> answers;
  };
  // The saved line length is the pixel bits rounded up to whole bytes: 100 pixels of 1 bit give
  // 13, and 10 pixels of 2 bits are 20 bits and give 3. The last case shows that the save follows
  // the screen layout and not the source file: four planes come back as one plane of 2 bits.
  const Case cases[] = {
      {"two-colour file in EGAHigh", ModeEgaHigh, 1, 1, 40, 1, 1, 5, {}},
      {"100 pixels in a 1-bit layout: odd BytesPerLine", ModeCgaHigh, 1, 1, 100, 1, 1, 13, {}},
      {"four planes in VGAHigh", ModeVgaHigh, 1, 4, 24, 1, 4, 3, {}},
      {"two bits in CGAMed", ModeCgaMed, 2, 1, 10, 2, 1, 3, {}},
      {"four planes in CGAMed", ModeCgaMed, 1, 4, 10, 2, 1, 3, {AnswerContinue}},
  };
  for (const Case& c : cases) {
    enterMode(c.mode);
    putFile("SRC.PCX", pcxBytes(pattern(c.bits, c.planes, c.width, 3)));
    ASSERT_TRUE(load("SRC", c.answers)) << c.what;
    // The file of the case before would bring up the replace question, and no key is waiting to
    // answer it.
    std::filesystem::remove(root / "OUT.PCX");
    ASSERT_TRUE(writeRect(wholePicture("OUT"))) << c.what;
    const std::string bytes = readHost(root / "OUT.PCX");
    const PcxHeader h = headerOf(bytes);
    EXPECT_EQ(h.BitsPerPixel, c.savedBits) << c.what;
    EXPECT_EQ(h.NPlanes, c.savedPlanes) << c.what;
    EXPECT_EQ(h.BytesPerLine, c.savedBytesPerLine) << c.what;
    EXPECT_EQ(h.Xmax, c.width - 1) << c.what;
    EXPECT_EQ(h.Ymax, 2) << c.what;
    // The colours are compared with those in currentHeader after the load, not with the ones in
    // the source file.
    EXPECT_EQ(std::memcmp(h.Colormap, currentHeader.Colormap, 48), 0) << c.what;
    // No palette block outside the 256-colour mode: the data ends with the last line.
    EXPECT_TRUE(endsAfterLines("C:\\OUT.PCX", h)) << c.what;
  }
}

TEST_F(Writer, RoundTripGivesTheSameBuffer) {
  struct Case {
    const char* what;
    int mode, bits, planes, width;
    std::vector<uint16_t> answers;
  };
  const Case cases[] = {
      {"byte layout", ModeMcga256, 8, 1, 70, {}},
      {"planar, four planes, width 101", ModeVgaHigh, 1, 4, 101, {}},
      {"planar, one plane", ModeEgaLow, 1, 1, 57, {}},
      {"2-bit CGA", ModeCgaMed, 2, 1, 33, {}},
      {"1-bit linear", ModeMcgaHigh, 1, 1, 77, {}},
      {"1-bit CGA from 8 bits", ModeCgaHigh, 8, 1, 45, {AnswerContinue}},
      // Lines longer than 2401 bytes load and save like any other.
      {"byte layout, 3000-byte lines", ModeMcga256, 8, 1, 3000, {}},
      {"planar, four planes of 700 bytes", ModeVgaHigh, 1, 4, 5600, {}},
  };
  for (const Case& c : cases) {
    enterMode(c.mode);
    putFile("SRC.PCX", pcxBytes(pattern(c.bits, c.planes, c.width, 9)));
    ASSERT_TRUE(load("SRC", c.answers)) << c.what;
    // A copy is needed because loading BACK overwrites imageBuffer. The whole buffer is compared,
    // so bytes beyond the picture must match too.
    const std::vector<uint8_t> first(imageBuffer, imageBuffer + imageBufferSize);
    std::filesystem::remove(root / "BACK.PCX");
    ASSERT_TRUE(writeRect(wholePicture("BACK"))) << c.what;
    // No answers are passed, even for the case that needed Continue at first: the saved file
    // already has the layout of the mode.
    ASSERT_TRUE(load("BACK")) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(imageBuffer, imageBuffer + imageBufferSize), first) << c.what;
  }
}

// An 8-bit file of odd width carries a padding pixel after its last one. Saved
// from a 16-colour mode, the pixels right of the picture are ones in the three
// filled planes and zeros in the fourth, whatever colour the padding pixel has.
TEST_F(Writer, EightBitPaddingPixelStaysOutOfTheSavedPlanes) {
  enterMode(ModeEgaLow);
  PcxPicture p;
  p.header = makeHeader(8, 1, 49, 3, 50);
  for (int y = 0; y < 3; ++y) {
    std::vector<uint8_t> line(50, 0);
    line[49] = 1;   // the padding pixel, white
    p.lines.push_back(line);
  }
  p.palette = true;
  p.rgb[3] = p.rgb[4] = p.rgb[5] = 255;
  putFile("ODD.PCX", pcxBytes(p));
  ASSERT_TRUE(load("ODD", {AnswerContinue}));
  ASSERT_TRUE(writeRect(wholePicture("SAVED")));
  const std::string bytes = readHost(root / "SAVED.PCX");
  const PcxHeader h = headerOf(bytes);
  ASSERT_EQ(h.NPlanes, 4);
  ASSERT_EQ(h.BitsPerPixel, 1);
  int handle = -1;
  uint8_t head[PcxHeaderSize];
  uint16_t done = 0;
  ASSERT_EQ(dosOpen("C:\\SAVED.PCX", OpenRead, handle), 0);
  dosRead(handle, head, sizeof head, done);
  startPcxInput(handle);
  std::vector<uint8_t> line(size_t(h.BytesPerLine) * 4);
  const size_t last = 49 / 8;   // the byte that holds pixel 48 and the padding
  for (int y = 0; y < 3; ++y) {
    ASSERT_TRUE(decodePcxLine(line.data(), uint32_t(line.size())));
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(line[size_t(k) * h.BytesPerLine + last], k < 3 ? 0x7F : 0x00) << "row " << y << " plane " << k;
  }
  dosClose(handle);
}

TEST_F(Writer, ClipStartingInTheMiddleOfAByte) {
  enterMode(ModeCgaHigh);
  PcxPicture p;
  p.header = makeHeader(1, 1, 16, 1);
  p.lines.push_back({0x1F, 0x80});   // pixels 3..8 set
  putFile("SRC.PCX", pcxBytes(p));
  ASSERT_TRUE(load("SRC"));
  ClipRecord r;
  // Pixels 3 to 10 have to move three bits to the left: 1Fh 80h is 00011111 10000000, and the
  // eight bits from pixel 3 on are 11111100, or FCh. The new Xmax is 10 - 3 = 7.
  r.x1 = 3;
  r.x2 = 10;
  setClipRecordName(r, "CLIP");
  ASSERT_TRUE(writeRect(r));
  const std::string bytes = readHost(root / "CLIP.PCX");
  const PcxHeader h = headerOf(bytes);
  EXPECT_EQ(h.Xmax, 7);
  EXPECT_EQ(h.BytesPerLine, 1);
  ASSERT_EQ(bytes.size(), PcxHeaderSize + 2);
  EXPECT_EQ(uint8_t(bytes[128]), 0xC1);   // FCh is written as a run of one
  EXPECT_EQ(uint8_t(bytes[129]), 0xFC);
}

TEST_F(Writer, ReplaceQuestionAndDiskErrors) {
  enterMode(ModeMcga256);
  putFile("SRC.PCX", pcxBytes(pattern(8, 1, 300, 20)));
  ASSERT_TRUE(load("SRC"));
  const std::string old = "the old picture";
  putFile("OLD.PCX", old);
  // The expected count of 2 stands for SRC.PCX and OLD.PCX; a temporary file left behind would
  // make it 3.
  auto onlyFiles = [this] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(root)) n += e.is_regular_file();
    return n;
  };

  keyboardClear();
  keyboardPush(AnswerCancel);
  EXPECT_FALSE(writeRect(wholePicture("OLD")));
  EXPECT_EQ(readHost(root / "OLD.PCX"), old);

  // A full disk in the middle: Cancel leaves the old file as it was and no temporary file.
  setDiskErrorPrompt([](uint16_t) -> uint16_t { return AnswerCancel; });

  // A typed wildcard matches OLD.PCX but names no file: nothing is asked (the R
  // stays unread), the DOS layer refuses the name, and OLD.PCX is untouched.
  keyboardClear();
  keyboardPush(0x1352);   // R: replace
  EXPECT_FALSE(writeRect(wholePicture("O*")));
  // The unread key is the proof that no question came up, since a question would have taken it.
  EXPECT_FALSE(keyboardEmpty());
  EXPECT_EQ(readHost(root / "OLD.PCX"), old);
  EXPECT_EQ(onlyFiles(), 2);
  keyboardClear();
  keyboardPush(0x1352);   // R: replace
  // Only the next write fails. The file still holds the old text afterwards, so the new picture
  // must not go straight into OLD.PCX.
  dosInjectWriteFailure(1, DosDiskFull);
  EXPECT_FALSE(writeRect(wholePicture("OLD")));
  EXPECT_EQ(readHost(root / "OLD.PCX"), old);
  EXPECT_EQ(onlyFiles(), 2);
  EXPECT_STREQ(currentFileName, "SRC");

  // The real box names the fault; its Cancel abandons the save as well.
  setDiskErrorPrompt(nullptr);
  keyboardClear();
  // The order of the keys matters: R answers the replace question, and Cancel is then left for the
  // disk error box.
  keyboardPush(0x1352);
  keyboardPush(AnswerCancel);
  dosInjectWriteFailure(1, DosDiskFull);
  EXPECT_FALSE(writeRect(wholePicture("OLD")));
  EXPECT_STREQ(ErrorText, "Disk full.");
  EXPECT_TRUE(keyboardEmpty());
  EXPECT_EQ(readHost(root / "OLD.PCX"), old);

  // Continue writes the same block again; the file is then complete.
  static int prompts;
  // The counter is static because the prompt is a lambda without captures, which can reach static
  // variables but not locals.
  prompts = 0;
  setDiskErrorPrompt([](uint16_t) -> uint16_t { return ++prompts, AnswerContinue; });
  keyboardClear();
  keyboardPush(0x1352);
  dosInjectWriteFailure(1, DosDiskFull);
  ASSERT_TRUE(writeRect(wholePicture("OLD")));
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(onlyFiles(), 2);
  const std::vector<uint8_t> first(imageBuffer, imageBuffer + imageBufferSize);
  ASSERT_TRUE(load("OLD"));
  EXPECT_EQ(std::vector<uint8_t>(imageBuffer, imageBuffer + imageBufferSize), first);
}

// A block the disk takes only in part is a full disk, never a silent success:
// the box comes up, and Continue writes the whole block again.
TEST_F(Writer, PartialWriteIsReportedAsAFullDisk) {
  enterMode(ModeMcga256);
  putFile("SRC.PCX", pcxBytes(pattern(8, 1, 300, 20)));
  ASSERT_TRUE(load("SRC"));
  const std::vector<uint8_t> first(imageBuffer, imageBuffer + imageBufferSize);
  static std::vector<uint16_t> codes;
  // Cancel has to come first. It leaves no PART.PCX, so the Continue pass meets no replace
  // question, and the file it writes is the one loaded after the loop.
  for (uint16_t answer : {AnswerCancel, AnswerContinue}) {
    SCOPED_TRACE(answer == AnswerCancel ? "Cancel" : "Continue");
    codes.clear();
    if (answer == AnswerCancel)
      setDiskErrorPrompt([](uint16_t code) -> uint16_t { return codes.push_back(code), AnswerCancel; });
    else
      setDiskErrorPrompt([](uint16_t code) -> uint16_t { return codes.push_back(code), AnswerContinue; });
    dosInjectShortWrite(1, 100);
    EXPECT_EQ(writeRect(wholePicture("PART")), answer == AnswerContinue);
    // Clears the injection, so that a short write not yet used up cannot reach the next pass or
    // the load.
    dosInjectShortWrite(0, 0);
    // Exactly one entry: the box came up once, and after Continue the repeated write raised no
    // second error.
    EXPECT_EQ(codes, std::vector<uint16_t>{DosDiskFull});
    if (answer == AnswerCancel) {
      EXPECT_FALSE(std::filesystem::exists(root / "PART.PCX"));
    }
  }
  ASSERT_TRUE(load("PART"));
  EXPECT_EQ(std::vector<uint8_t>(imageBuffer, imageBuffer + imageBufferSize), first);
}

}  // namespace
