// Tests of loadPcx: buffer layout per mode family, the colour warning, the
// palette block, refusals that change nothing, short files and disk errors.
#include "pcx/reader_fixture.h"

#include "pcx/colour_map.h"
#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "ui/error_text.h"

namespace {

using Reader = PictureMachine;

// A 640 x 480 four-plane picture whose 16 colours have known luminance.
PcxPicture sixteenColours(int width = 640, int height = 480) {
  PcxPicture p;
  p.header = makeHeader(1, 4, width, height);
  for (int i = 0; i < 16; ++i) {
    // Steps of 17 spread 16 greys evenly from 0 to 255 (15 * 17). With equal channels the
    // luminance is the level itself.
    const uint8_t level = uint8_t(i * 17);
    p.header.Colormap[i * 3] = level;
    p.header.Colormap[i * 3 + 1] = level;
    p.header.Colormap[i * 3 + 2] = level;
  }
  const int bpl = p.header.BytesPerLine;
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> line(size_t(bpl) * 4, 0);
    for (int x = 0; x < width; ++x) {
      // Colour changes with each eight-pixel column and shifts by one per row, so a wrong row or
      // byte offset reads as another colour: pixel 9,7 is 1 + 7 = 8.
      const int colour = (x / 8 + y) % 16;
      // Plane k carries bit k of the colour, and the planes follow each other in the line, bpl
      // bytes apart: at width 640, colour 5 at x = 8 sets bits in bytes 1 and 161.
      for (int k = 0; k < 4; ++k)
        if (colour & (1 << k)) line[size_t(k * bpl + x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
    p.lines.push_back(line);
  }
  return p;
}

// One byte per pixel, with a palette block after the lines. Pixel values are x * 3 + y modulo 256,
// and the palette counts down from 255, so that entry 100 starts with 255 - 44 = 211.
PcxPicture byteColours(int width, int height) {
  PcxPicture p;
  p.header = makeHeader(8, 1, width, height);
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> line(static_cast<size_t>(width), 0);
    for (int x = 0; x < width; ++x) line[size_t(x)] = uint8_t(x * 3 + y);
    p.lines.push_back(line);
  }
  p.palette = true;
  for (int i = 0; i < 768; ++i) p.rgb[i] = uint8_t(255 - i % 256);
  return p;
}

TEST_F(Reader, FourPlanesInVgaHigh) {
  enterMode(ModeVgaHigh);
  putFile("SIXTEEN.PCX", pcxBytes(sixteenColours()));
  ASSERT_TRUE(load("SIXTEEN"));
  EXPECT_EQ(answersLeft, 0);
  EXPECT_EQ(rowBytes, 320u);
  // 480 rows of 4 * 80 bytes make 153600; the other four bytes lie ahead of the pixels.
  EXPECT_EQ(imageBufferSize, 153604u);
  EXPECT_EQ(bufferPlanes, 4);
  EXPECT_EQ(conversionKind, FamilyPlanar16);
  EXPECT_EQ(imageColours, 16);
  EXPECT_EQ(viewableColours, 16);
  EXPECT_EQ(imagePlaneRowBytes(imageBuffer), 80);
  EXPECT_EQ(imageLastRow(imageBuffer), 479);
  for (int y : {0, 7, 479})
    for (int x : {0, 9, 639}) EXPECT_EQ(imageOps.getPixel(x, y), (x / 8 + y) % 16) << x << "," << y;
  EXPECT_EQ(std::memcmp(displayPalette, currentHeader.Colormap, 48), 0);
}

TEST_F(Reader, ColourWarningInCgaHigh) {
  enterMode(ModeCgaHigh);
  putFile("SIXTEEN.PCX", pcxBytes(sixteenColours(64, 16)));
  ASSERT_TRUE(load("SIXTEEN", {AnswerContinue}));
  EXPECT_EQ(answersLeft, 0);   // the warning took the answer
  EXPECT_EQ(viewableColours, 2);
  EXPECT_EQ(imageColours, 16);
  for (int x = 0; x < 64; x += 8) {
    const int colour = x / 8;
    // The weights 77, 151 and 28 add up to 256, so this is 4352 * colour against a threshold of
    // 32768. Colour 7 gives 30464 and is dark; colour 8 would be the first light one, at 34816.
    const uint32_t y = 77u * colour * 17 + 151u * colour * 17 + 28u * colour * 17;
    EXPECT_EQ(imageOps.getPixel(x, 0), y >= 32768 ? 1 : 0) << "colour " << colour;
  }
  // The mode's own palette now describes the picture.
  EXPECT_EQ(currentHeader.Colormap[3], 255);
  // In the file entry 2 is grey 34 and entry 1 is grey 17, so the 0 and 255 here can't have come
  // from it.
  EXPECT_EQ(currentHeader.Colormap[6], 0);
}

TEST_F(Reader, ColourWarningCancelChangesNothing) {
  enterMode(ModeCgaHigh);
  putFile("SIXTEEN.PCX", pcxBytes(sixteenColours(64, 16)));
  imageColours = 2;
  viewableColours = 2;
  EXPECT_FALSE(load("SIXTEEN", {AnswerCancel}));
  EXPECT_EQ(answersLeft, 0);
  EXPECT_EQ(imageColours, 2);
  EXPECT_EQ(imageBuffer, nullptr);
}

TEST_F(Reader, PaletteBlockInMcga256WhateverTheMarker) {
  enterMode(ModeMcga256);
  PcxPicture p = byteColours(40, 10);
  // The usual marker before the colours is 12. With another value there the block must still be
  // taken as the palette.
  p.marker = 0x99;
  putFile("BYTES.PCX", pcxBytes(p));
  ASSERT_TRUE(load("BYTES"));
  EXPECT_EQ(std::memcmp(palette256, p.rgb, 768), 0);
  const uint8_t* dac = dacTableRaw();
  for (int i : {0, 100, 239}) EXPECT_EQ(dac[i * 3], p.rgb[i * 3] >> 2) << i;
  EXPECT_EQ(rowBytes, 40u);
  EXPECT_EQ(imageOps.getPixel(5, 2), uint8_t(5 * 3 + 2));
}

TEST_F(Reader, TrueColourIsRefusedAfterTheWarningWithoutAMessage) {
  enterMode(ModeMcga256);
  PcxPicture p;
  p.header = makeHeader(8, 3, 4, 2);
  p.lines.assign(2, std::vector<uint8_t>(12, 1));
  putFile("TRUE.PCX", pcxBytes(p));
  EXPECT_FALSE(load("TRUE", {AnswerContinue, AnswerContinue}));
  EXPECT_EQ(answersLeft, 1);   // the warning only; no error box followed
  EXPECT_EQ(pcxStatus, 0);
  EXPECT_EQ(imageBuffer, nullptr);
}

TEST_F(Reader, EightBitFileInSixteenColoursGetsTheStandardPalette) {
  enterMode(ModeEgaHigh);
  PcxPicture p;
  p.header = makeHeader(8, 1, 8, 1);
  p.lines.push_back({0, 1, 2, 3, 0, 0, 0, 0});
  p.palette = true;
  // Yellow, light blue and dark red are exact EGA colours. Grey 128 is 42 from the 170 of colour 7
  // and 43 from the 85 of colour 8, and 7 is expected.
  const uint8_t colours[4][3] = {{255, 255, 85}, {85, 85, 255}, {170, 0, 0}, {128, 128, 128}};
  std::memcpy(p.rgb, colours, sizeof colours);
  for (int i = 0; i < 48; ++i) p.header.Colormap[i] = 0x33;   // unrelated header colours
  putFile("EIGHT.PCX", pcxBytes(p));
  ASSERT_TRUE(load("EIGHT", {AnswerContinue}));
  const int expected[4] = {14, 9, 4, 7};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(imageOps.getPixel(x, 0), expected[x]) << x;
  setStandardEgaPalette();
  uint8_t standard[48];
  std::memcpy(standard, displayPalette, 48);
  EXPECT_EQ(std::memcmp(currentHeader.Colormap, standard, 48), 0);
  EXPECT_EQ(std::memcmp(egaPaletteRegisters, DefaultEgaRegisters, 17), 0);
}

TEST_F(Reader, EightBitFilesWithoutAPaletteBlockGetADefinedOne) {
  enterMode(ModeMcga256);
  struct Case {
    const char* what;
    int version;
    bool trimmed;
    uint8_t expectedAt100;
  };
  // Neither file has a palette block. Version 3 takes entries 0 to 15 from the header, so entry
  // 100 is black; the version 5 file is far below the 769 bytes of marker and colours, and its
  // ramp puts 100 at entry 100.
  const Case cases[] = {
      {"version below 5: the 16 header colours, then black", 3, false, 0},
      {"too short to hold the block: a grey ramp", 5, true, 100},
  };
  for (const Case& c : cases) {
    std::memset(palette256, 0x77, sizeof palette256);   // leftovers of an earlier load
    PcxPicture p;
    p.header = makeHeader(8, 1, 2, 1);
    p.header.Version = uint8_t(c.version);
    p.header.Colormap[3] = 200;
    p.lines.push_back({1, 100});
    putFile("NOPAL.PCX", pcxBytes(p));
    ASSERT_TRUE(load("NOPAL")) << c.what;
    EXPECT_EQ(palette256[100 * 3], c.expectedAt100) << c.what;
    if (c.version < 5) {
      EXPECT_EQ(palette256[3], 200) << c.what;
    }
  }
}

TEST_F(Reader, RunByteC0StoresNothing) {
  enterMode(ModeMcga256);
  PcxHeader h = makeHeader(8, 1, 3, 1);
  uint8_t head[PcxHeaderSize];
  storePcxHeader(h, head);
  std::string bytes(reinterpret_cast<const char*>(head), PcxHeaderSize);
  // Written by hand instead of through encodePcxRun. C0h is a run of zero, so the 5 after it is
  // consumed without being stored and the pixels are 1, 2, 3.
  bytes += std::string("\xC0\x05\x01\x02\x03", 5);
  putFile("C0.PCX", bytes);
  ASSERT_TRUE(load("C0"));
  EXPECT_EQ(imageOps.getPixel(0, 0), 1);
  EXPECT_EQ(imageOps.getPixel(2, 0), 3);
}

// Every refusal leaves the loaded picture, its header, clips and palettes as they were.
TEST_F(Reader, RefusalsChangeNothing) {
  enterMode(ModeVgaHigh);
  putFile("GOOD.PCX", pcxBytes(sixteenColours(32, 8)));
  // The clip file shares the picture's base name, and load brings its one clip in with the
  // picture. The explicit length 12 is needed because zero bytes in the literal would otherwise
  // end the string.
  writeHost(root / "GOOD.CLP", std::string("\x01\x00\x01\x00\x02\x00\x03\x00\x04\x00\x01Z", 12) + std::string(10, '\0'));
  ASSERT_TRUE(load("GOOD"));
  ASSERT_EQ(clipTable.count, 1);
  // The copy detects changed contents, and the address kept below detects a replaced buffer.
  std::vector<uint8_t> before(imageBuffer, imageBuffer + imageBufferSize);
  const uint8_t* buffer = imageBuffer;
  const PcxHeader header = currentHeader;
  uint8_t palette[48];
  std::memcpy(palette, displayPalette, 48);

  // Edits the header after the lines are built for 16 x 2 pixels, so each case departs from a
  // loadable file in the fields it names.
  auto broken = [](void (*edit)(PcxHeader&)) {
    PcxPicture p = sixteenColours(16, 2);
    edit(p.header);
    return pcxBytes(p);
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<uint16_t> answers;
    int answersLeft;
    int16_t status;
  };
  // In numbers: 16 one-bit pixels need 2 bytes per line, so 1 is too few; Xmin -10 with Xmax 32760
  // is 32771 pixels wide, and 8000 bytes per line leaves ample room, so the width is what gets
  // refused. Where two answers are queued, one must be left, which shows that a single box opened.
  const Case cases[] = {
      {"maker byte not 10", broken([](PcxHeader& h) { h.Manufacturer = 11; }), {AnswerContinue}, 0, PcxNotPcx},
      {"Xmax below Xmin", broken([](PcxHeader& h) { h.Xmin = 20; }), {AnswerContinue}, 0, PcxNotPcx},
      {"Ymax below Ymin", broken([](PcxHeader& h) { h.Ymin = 5; }), {AnswerContinue}, 0, PcxNotPcx},
      {"no planes", broken([](PcxHeader& h) { h.NPlanes = 0; }), {AnswerContinue}, 0, PcxNotPcx},
      {"no bits", broken([](PcxHeader& h) { h.BitsPerPixel = 0; h.NPlanes = 1; }), {AnswerContinue}, 0, PcxNotPcx},
      {"lines too short for the width", broken([](PcxHeader& h) { h.BytesPerLine = 1; }), {AnswerContinue}, 0, PcxNotPcx},
      {"lines longer than any buffer", broken([](PcxHeader& h) { h.BytesPerLine = 30000; h.NPlanes = 3; }),
       {AnswerContinue}, 0, PcxNotPcx},
      {"width beyond 32767", broken([](PcxHeader& h) { h.Xmin = -10; h.Xmax = 32760; h.BytesPerLine = 8000; }),
       {AnswerContinue}, 0, PcxNotPcx},
      {"header cut short", std::string("\x0a\x05\x01\x01", 4), {AnswerContinue}, 0, PcxNotPcx},
      // Refused before the colour question, which such a header cannot answer:
      // only the error box takes an answer.
      {"text, not a picture", std::string(300, 'x'), {AnswerContinue, AnswerContinue}, 1, PcxNotPcx},
      {"maker byte not 10 on a 256-colour header",
       broken([](PcxHeader& h) { h.Manufacturer = 0; h.BitsPerPixel = 8; h.NPlanes = 1; h.BytesPerLine = 16; }),
       {AnswerContinue, AnswerContinue}, 1, PcxNotPcx},
      {"bits beyond any format", broken([](PcxHeader& h) { h.BitsPerPixel = 200; h.NPlanes = 1; }),
       {AnswerContinue, AnswerContinue}, 1, PcxNotPcx},
      {"empty file", std::string(), {AnswerContinue}, 0, PcxNotPcx},
  };
  for (const Case& c : cases) {
    putFile("BAD.PCX", c.bytes);
    EXPECT_FALSE(load("BAD", c.answers)) << c.what;
    EXPECT_EQ(answersLeft, c.answersLeft) << c.what;
    EXPECT_EQ(pcxStatus, c.status) << c.what;
    EXPECT_FALSE(pcxImageReplaced) << c.what;
    ASSERT_EQ(imageBuffer, buffer) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(imageBuffer, imageBuffer + imageBufferSize), before) << c.what;
    EXPECT_EQ(std::memcmp(&currentHeader, &header, sizeof header), 0) << c.what;
    EXPECT_EQ(std::memcmp(displayPalette, palette, 48), 0) << c.what;
    EXPECT_EQ(clipTable.count, 1) << c.what;
    EXPECT_STREQ(clipFileName, "GOOD.clp") << c.what;
  }
  // A file that cannot be opened: the disk error box, once, whatever the answer.
  setDiskErrorPrompt([](uint16_t) -> uint16_t { return AnswerContinue; });
  EXPECT_FALSE(load("MISSING"));
  EXPECT_EQ(imageBuffer, buffer);
}

// Files cut short at every kind of place: the header refuses, anything later
// loads with what the file holds and blank rows after it.
TEST_F(Reader, TruncatedFiles) {
  enterMode(ModeMcga256);
  PcxPicture p = byteColours(16, 6);
  p.lines[2].assign(16, 0x44);   // row 2 is one run: C0h + 16, 44h
  const std::string whole = pcxBytes(p);
  struct Case {
    const char* what;
    size_t keep;
    bool loads;
    int wholeRows;   // rows that read back as written
  };
  size_t literalRows = PcxHeaderSize;
  // Adds up the encoded length of rows 0 and 1, which gives the offset of row 2's run byte.
  for (int y = 0; y < 2; ++y) {
    std::vector<uint8_t> code(64);
    literalRows += encodePcxRun(p.lines[size_t(y)].data(), 16, code.data());
  }
  // Keeping literalRows + 1 bytes leaves the run byte D0h without its value, so row 2 is blank.
  // Cutting 300 bytes off the end stays inside the 769-byte palette block, so all six rows
  // survive.
  const Case cases[] = {
      {"inside the header", 100, false, 0},
      {"right after the header", PcxHeaderSize, true, 0},
      {"between a run byte and its value", literalRows + 1, true, 2},
      {"after two whole rows", literalRows, true, 2},
      {"inside the palette block", whole.size() - 300, true, 6},
  };
  for (const Case& c : cases) {
    putFile("CUT.PCX", whole.substr(0, c.keep));
    // The answer is for the error box of the header case; where no box opens, load drains it from
    // the queue.
    const bool ok = load("CUT", {AnswerContinue});
    EXPECT_EQ(ok, c.loads) << c.what;
    if (!ok) continue;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint8_t want = y < c.wholeRows ? p.lines[size_t(y)][size_t(x)] : 0;
        ASSERT_EQ(imageOps.getPixel(x, y), want) << c.what << ": " << x << "," << y;
      }
  }
}

// The colour warning waits for its answer; a host that answers it also arms a
// read failure, so the failure hits the first block of the picture's data.
bool armFailure = false;
// Called while the program polls for input. The flag makes it act once per arming, and the failure
// is set before the key is pushed, so it is in place by the time the warning returns.
void answerAndArm(PollKind kind) {
  if (kind != PollKind::Keyboard || !armFailure) return;
  armFailure = false;
  dosInjectReadFailure(1, DosReadFault);
  keyboardPush(AnswerContinue);
}
const HostOps ArmingHost = {"arming", nullptr, answerAndArm, nullptr, nullptr, nullptr};

TEST_F(Reader, ReadErrorWhileDecoding) {
  enterMode(ModeCgaHigh);
  putFile("SIXTEEN.PCX", pcxBytes(sixteenColours(64, 40)));
  hostSetOps(&ArmingHost);
  struct Case {
    const char* what;
    uint16_t answer;
    bool loaded;
  };
  const Case cases[] = {{"Continue repeats the read", AnswerContinue, true}, {"Cancel abandons", AnswerCancel, false}};
  for (const Case& c : cases) {
    // Static, because a lambda that captures nothing converts to the plain function pointer
    // setDiskErrorPrompt takes, and it can still reach statics. They outlive each round, so both
    // are set again below.
    static uint16_t answer;
    static int prompts;
    answer = c.answer;
    prompts = 0;
    setDiskErrorPrompt([](uint16_t) -> uint16_t { return ++prompts, answer; });
    armFailure = true;
    EXPECT_EQ(load("SIXTEEN"), c.loaded) << c.what;
    EXPECT_EQ(prompts, 1) << c.what;
    // True after Cancel as well: the failing read comes once the new buffer has already taken the
    // old picture's place.
    EXPECT_TRUE(pcxImageReplaced) << c.what;
    ASSERT_NE(imageBuffer, nullptr) << c.what;
    // Rows not read are blank, never leftovers.
    // Colour (63 div 8 + 39) mod 16 = 14 is light, so a loaded last pixel is 1.
    EXPECT_EQ(imageOps.getPixel(63, 39), c.loaded ? 1 : 0) << c.what;
    if (!c.loaded) {
      // Starts at 4, past the bytes that lie ahead of the pixels.
      for (uint32_t i = 4; i < imageBufferSize; ++i) ASSERT_EQ(imageBuffer[i], 0) << c.what << " byte " << i;
    }
    EXPECT_EQ(c.loaded ? 0 : clipTable.count, 0);
  }
  hostSetOps(nullptr);
}

// While a box waits, "^F" must name the file being loaded, not the picture shown.
std::string nameWhileAsking;
void recordName(PollKind kind) {
  if (kind != PollKind::Keyboard || !keyboardEmpty()) return;
  nameWhileAsking = currentFileName;
  keyboardPush(AnswerContinue);
}
const HostOps NameRecordingHost = {"names", nullptr, recordName, nullptr, nullptr, nullptr};

TEST_F(Reader, MessagesNameTheFileBeingLoaded) {
  enterMode(ModeCgaHigh);
  putFile("SIXTEEN.PCX", pcxBytes(sixteenColours(16, 2)));
  std::snprintf(currentFileName, sizeof currentFileName, "SHOWN");
  hostSetOps(&NameRecordingHost);
  keyboardClear();
  // Called directly, because the load helper would first copy the new name into currentFileName.
  // The last check shows that loadPcx puts the old name back when it is done.
  EXPECT_TRUE(loadPcx("SIXTEEN"));
  hostSetOps(nullptr);
  EXPECT_EQ(nameWhileAsking, "SIXTEEN");
  EXPECT_STREQ(currentFileName, "SHOWN");
}

// The palette block is read after the warning and before anything changes: a
// read error there that the user cancels leaves the old picture in place.
TEST_F(Reader, PaletteReadErrorCancelledChangesNothing) {
  enterMode(ModeVgaHigh);
  putFile("OLD.PCX", pcxBytes(sixteenColours(16, 2)));
  ASSERT_TRUE(load("OLD"));
  const uint8_t* buffer = imageBuffer;
  putFile("BYTES.PCX", pcxBytes(byteColours(8, 2)));
  hostSetOps(&ArmingHost);
  setDiskErrorPrompt([](uint16_t) -> uint16_t { return AnswerCancel; });
  // A 256-colour file in a 16-colour mode raises the warning, whose answer arms the failure; the
  // next read is the palette block's.
  armFailure = true;
  EXPECT_FALSE(load("BYTES"));
  hostSetOps(nullptr);
  EXPECT_FALSE(pcxImageReplaced);
  EXPECT_EQ(imageBuffer, buffer);
  EXPECT_EQ(imageColours, 16);
  EXPECT_EQ(currentHeader.NPlanes, 4);
}

TEST_F(Reader, HeaderReadErrorEndsTheLoadOnce) {
  enterMode(ModeVgaHigh);
  putFile("SIXTEEN.PCX", pcxBytes(sixteenColours(16, 2)));
  static int prompts;
  prompts = 0;
  setDiskErrorPrompt([](uint16_t) -> uint16_t { return ++prompts, AnswerContinue; });
  dosInjectReadFailure(1, DosReadFault);
  EXPECT_FALSE(load("SIXTEEN"));
  // One prompt although the answer was Continue: the failed header read is not repeated.
  EXPECT_EQ(prompts, 1);
  EXPECT_FALSE(pcxImageReplaced);
  EXPECT_EQ(imageBuffer, nullptr);
}

TEST_F(Reader, MissingFileShowsTheDiskErrorBox) {
  enterMode(ModeEgaHigh);
  EXPECT_FALSE(load("MISSING", {AnswerCancel}));
  EXPECT_EQ(answersLeft, 0);   // the box waited for its answer
  EXPECT_STREQ(ErrorText, "File not found.");
  EXPECT_EQ(pcxStatus, int16_t(AnswerCancel));
  EXPECT_EQ(imageBuffer, nullptr);
}

TEST_F(Reader, NotEnoughMemory) {
  enterMode(ModeVgaHigh);
  putFile("SIXTEEN.PCX", pcxBytes(sixteenColours()));
  // Shrinks the heap after the mode is entered and the file written. 100000 bytes cannot hold the
  // 153604 this picture needs; initHugeBlocks follows heapInit here as in SetUp.
  heapInit(100000);
  initHugeBlocks();
  EXPECT_FALSE(load("SIXTEEN", {AnswerContinue}));
  EXPECT_EQ(answersLeft, 0);   // "Not enough memory to load ^F." took it
  EXPECT_EQ(pcxStatus, PcxNoMemory);
  EXPECT_EQ(imageBuffer, nullptr);
  EXPECT_EQ(clipTable.count, 0);
}

}  // namespace
