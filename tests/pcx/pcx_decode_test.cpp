// The in-memory run-length decoder against a byte-by-byte model: codes of every
// kind around the 64-byte blocks of its fast path, lines cut anywhere, input
// ending inside a code, and exact-size buffers (so a stray read or write is seen
// by the sanitizer build). The skip that finds a line's end without decoding it
// must agree with the decoder on every input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pcx/model_decode.h"
#include "pcx/pcx_decode.h"

namespace {

RunDecode modelDecode(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, uint32_t want) {
  return modelDecodeRuns(in.data(), in.size(), out.data(), want);
}

struct Mix {
  const char* what;
  int highPercent;   // bytes of C0h or more
  int longPercent;   // of those, codes of runs longer than 16
  int shortest = 16;   // the other codes: runs of 0 to this
};

std::vector<uint8_t> codes(const Mix& mix, size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (auto& b : v) {
    const uint32_t r = next();
    if (int(r % 100) >= mix.highPercent) b = uint8_t(r % 0xC0);
    else if (int((r >> 8) % 100) < mix.longPercent) b = uint8_t(0xC0 + 17 + (r >> 16) % 47);
    else b = uint8_t(0xC0 + (r >> 16) % uint32_t(mix.shortest + 1));   // C0h (nothing) and up
  }
  return v;
}

// Both ways of decoding, where the processor has the shuffles: every case runs
// through each.
class DecodeRuns : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    was = decodeRunsWithShuffles;
    if (GetParam() && !was) GTEST_SKIP() << "no byte shuffles on this processor";
    decodeRunsWithShuffles = GetParam();
  }
  void TearDown() override { decodeRunsWithShuffles = was; }
  bool was = false;
};

TEST_P(DecodeRuns, MatchesTheModel) {
  const Mix mixes[] = {
      {"literals only", 0, 0},         {"photo-like", 40, 1},     {"runs of one and two", 45, 0},
      {"long runs", 30, 80},           {"only high bytes", 100, 20}, {"sparse runs", 5, 50},
      {"runs of up to four", 50, 0, 4}, {"runs of up to five", 60, 0, 5},
      {"runs of up to eight", 60, 0, 8}, {"runs of up to nine", 60, 0, 9},
      {"runs of none and one", 60, 0, 1},
  };
  const size_t inputs[] = {0, 1, 2, 63, 64, 65, 79, 80, 81, 128, 129, 130, 143, 144, 145, 193, 1000, 5000};
  const uint32_t wants[] = {0, 1, 15, 16, 17, 63, 64, 65, 100, 256, 257, 1023, 4000, 20000};
  uint32_t seed = 1;
  for (const Mix& mix : mixes)
    for (size_t n : inputs)
      for (uint32_t want : wants) {
        const std::vector<uint8_t> in = codes(mix, n, ++seed);
        std::vector<uint8_t> out(want, 0xEE), expected(want, 0xEE);
        const RunDecode got = decodeRuns(in.empty() ? nullptr : in.data(), uint32_t(n),
                                         out.empty() ? nullptr : out.data(), want);
        const RunDecode model = modelDecode(in, expected, want);
        const std::string where = std::string(mix.what) + ", input " + std::to_string(n) + ", want " +
                                  std::to_string(want);
        ASSERT_EQ(got.used, model.used) << where;
        ASSERT_EQ(got.made, model.made) << where;
        const RunDecode skipped = skipRuns(in.empty() ? nullptr : in.data(), uint32_t(n), want);
        ASSERT_EQ(skipped.used, model.used) << where << " (skip)";
        ASSERT_EQ(skipped.made, model.made) << where << " (skip)";
        out.resize(got.made);
        expected.resize(model.made);
        ASSERT_EQ(out, expected) << where;
      }
}

// Worked cases where a code's two bytes are both C0h or more, so only their order
// tells code from value, and where a block's last byte is a code.
TEST_P(DecodeRuns, CodesAndValuesThatLookAlike) {
  struct Case {
    const char* what;
    std::vector<uint8_t> in;
    uint32_t want;
    std::vector<uint8_t> out;
  };
  std::vector<uint8_t> endsInCode(63, 1);
  endsInCode.push_back(0xC2);
  endsInCode.push_back(0xC3);   // the value, in the next block
  endsInCode.insert(endsInCode.end(), 30, 2);
  std::vector<uint8_t> endsInCodeOut(63, 1);
  endsInCodeOut.insert(endsInCodeOut.end(), {0xC3, 0xC3});
  endsInCodeOut.insert(endsInCodeOut.end(), 30, 2);
  std::vector<uint8_t> chain;   // C1 C1 C1 C1 ...: runs of one C1h each
  for (int i = 0; i < 50; ++i) chain.insert(chain.end(), {0xC1, 0xC1});
  chain.insert(chain.end(), 20, 7);
  std::vector<uint8_t> chainOut(50, 0xC1);
  chainOut.insert(chainOut.end(), 20, 7);
  // `before` literals, one code and its value, then 100 literals: with 15 before,
  // the code ends a 16-byte step and its value starts the next.
  auto oneRun = [](size_t before, uint8_t code, uint8_t value) {
    Case c{"", std::vector<uint8_t>(before, 1), 0, std::vector<uint8_t>(before, 1)};
    c.in.insert(c.in.end(), {code, value});
    c.out.insert(c.out.end(), code & 0x3Fu, value);
    c.in.insert(c.in.end(), 100, 2);
    c.out.insert(c.out.end(), 100, 2);
    c.want = uint32_t(c.out.size());
    return c;
  };
  Case fourAcross = oneRun(15, 0xC4, 0xD0), fiveAcross = oneRun(15, 0xC5, 0xD0);
  Case eightAcross = oneRun(15, 0xC8, 0xC8), nineAcross = oneRun(15, 0xC9, 0xD0);
  Case longAcross = oneRun(15, 0xFF, 0xC7), longFirst = oneRun(16, 0xC9, 9), nothing = oneRun(15, 0xC0, 9);
  fourAcross.what = "a run of four whose value starts the next step";
  fiveAcross.what = "a run of five whose value starts the next step";
  eightAcross.what = "a run of eight whose value, C8h too, starts the next step";
  nineAcross.what = "a run of nine whose value starts the next step";
  longAcross.what = "a run of 63 whose value starts the next step";
  longFirst.what = "a run of nine at a step's start";
  nothing.what = "a run of none whose value starts the next step";
  const Case cases[] = {
      {"a block ending in a code", endsInCode, uint32_t(endsInCodeOut.size()), endsInCodeOut},
      {"a chain of runs of C1h", chain, uint32_t(chainOut.size()), chainOut},
      fourAcross, fiveAcross, eightAcross, nineAcross, longAcross, longFirst, nothing,
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out(c.want);
    const RunDecode r = decodeRuns(c.in.data(), uint32_t(c.in.size()), out.data(), c.want);
    EXPECT_EQ(r.made, c.want) << c.what;
    EXPECT_EQ(r.used, c.in.size()) << c.what;
    EXPECT_EQ(out, c.out) << c.what;
    const RunDecode skipped = skipRuns(c.in.data(), uint32_t(c.in.size()), c.want);
    EXPECT_EQ(skipped.used, r.used) << c.what << " (skip)";
    EXPECT_EQ(skipped.made, r.made) << c.what << " (skip)";
  }
}

void expectModel(const std::vector<uint8_t>& in, uint32_t want, const std::string& where) {
  std::vector<uint8_t> out(want, 0xEE), expected(want, 0xEE);
  const RunDecode got = decodeRuns(in.data(), uint32_t(in.size()), out.empty() ? nullptr : out.data(), want);
  const RunDecode model = modelDecode(in, expected, want);
  ASSERT_EQ(got.used, model.used) << where;
  ASSERT_EQ(got.made, model.made) << where;
  out.resize(got.made);   // past what it made, the decoder may have left anything
  expected.resize(model.made);
  ASSERT_EQ(out, expected) << where;
}

// A run of 1 to 63 (and of none) with its code at every place of the first
// 16-byte steps and 64-byte blocks, after literals or after a chain of runs of
// one whose codes and values are all C0h or more, and lines that end before,
// inside and after it: runs of up to eight stay in the shuffle steps (the longer
// part of a code at a step's end made by its value in the next), longer ones
// are filled, and the codes after them are found afresh.
TEST_P(DecodeRuns, RunsOfEveryLengthAtEveryPlace) {
  const uint8_t lengths[] = {0, 1, 4, 5, 7, 8, 9, 12, 63};
  for (const bool highBefore : {false, true})
    for (const uint8_t length : lengths)
      for (size_t at = 0; at < 140; ++at) {
        std::vector<uint8_t> in;
        while (in.size() < at) {
          if (highBefore && in.size() + 2 <= at) in.insert(in.end(), {0xC1, uint8_t(0xC0 + in.size() % 64)});
          else in.push_back(uint8_t(in.size() % 0xC0));
        }
        in.insert(in.end(), {uint8_t(0xC0 + length), 0xE5});
        for (int i = 0; i < 200; ++i) {   // literals, runs of one and runs of two
          if (i % 3 == 0) in.push_back(uint8_t(i));
          else in.insert(in.end(), {uint8_t(0xC0 + i % 3), uint8_t(0xD0 + i % 16)});
        }
        const uint32_t made = uint32_t(modelDecodeRuns(in.data(), in.size(), std::vector<uint8_t>(1000).data(), 1000).made);
        const uint32_t runEnd = uint32_t(at + length);   // the run's end in the line, about
        const uint32_t wants[] = {runEnd > 0 ? runEnd - 1 : 0, runEnd, runEnd + 1, runEnd + 40, made, made + 1};
        for (const uint32_t want : wants)
          expectModel(in, want,
                      std::string(highBefore ? "high bytes" : "literals") + " before, a run of " +
                          std::to_string(length) + " at " + std::to_string(at) + ", want " + std::to_string(want));
      }
}

// Lines that end at every byte of the input, so the line runs out in every lane
// of a step and with every kind of code there (the code's value goes with it,
// runs of none after the end stay).
TEST_P(DecodeRuns, LinesEndingAnywhere) {
  const Mix mixes[] = {
      {"photo-like", 40, 1}, {"runs of up to eight", 60, 0, 8}, {"runs of none and one", 70, 0, 1},
      {"only high bytes", 100, 5, 8}, {"long runs", 30, 80},
  };
  uint32_t seed = 77;
  for (const Mix& mix : mixes) {
    const std::vector<uint8_t> in = codes(mix, 700, ++seed);
    for (uint32_t want = 0; want < 1200; ++want)
      expectModel(in, want, std::string(mix.what) + ", want " + std::to_string(want));
  }
}

struct Shape {
  const char* what;
  std::vector<uint8_t> in;
};

// Inputs built so that codes, values and long runs sit on both sides of the
// 64-byte block ends.
std::vector<Shape> blockEndShapes() {
  std::vector<uint8_t> lastByteCodes(63, 0x11);   // a code in byte 63 of every block, its value in the next
  const uint8_t acrossEnds[][2] = {{0xC5, 0xD0}, {0xC1, 0xC1}, {0xFF, 0x07}, {0xC0, 0xC9}, {0xC2, 0xC0}};
  for (const auto& code : acrossEnds) {
    lastByteCodes.insert(lastByteCodes.end(), {code[0], code[1]});
    lastByteCodes.insert(lastByteCodes.end(), 62, 0x22);
  }
  // Unbroken stretches of high bytes, codes on even places or (after one
  // literal) on odd ones, so a block ends on a code or on a value.
  std::vector<uint8_t> evenChain, oddChain{0x05}, longRuns, lineEnds;
  uint32_t seed = 7;
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 16; };
  for (int i = 0; i < 160; ++i) {
    const uint8_t pair[2] = {uint8_t(0xC0 + next() % 64), uint8_t(0xC0 + next() % 64)};
    evenChain.insert(evenChain.end(), pair, pair + 2);
    oddChain.insert(oddChain.end(), pair, pair + 2);
  }
  // Runs of 40 to 63 close together, now and then a literal: lines end inside them.
  for (int i = 0; i < 150; ++i) {
    longRuns.insert(longRuns.end(), {uint8_t(0xE8 + next() % 24), uint8_t(next())});
    if (next() % 5 == 0) longRuns.push_back(uint8_t(next() % 0xC0));
  }
  // Blocks of 64 literals and blocks of runs that make 64 bytes each.
  for (int i = 0; i < 2; ++i) {
    lineEnds.insert(lineEnds.end(), 64, uint8_t(0x30 + i));
    for (int k = 0; k < 32; ++k) lineEnds.insert(lineEnds.end(), {0xC2, uint8_t(0xC0 + k)});
  }
  return {
      {"codes in the last byte of a block", lastByteCodes},
      {"high bytes, codes on even places", evenChain},
      {"high bytes, codes on odd places", oddChain},
      {"long runs close together", longRuns},
      {"blocks that make 64 bytes each", lineEnds},
      {"photo-like", codes(Mix{"", 40, 1}, 330, 99)},
  };
}

// The skip steps over 64-byte blocks, carrying only whether a block ended on a
// code. The inputs are cut around every block end (up to three bytes before and
// after, so the input ends inside a code there), and lines end just before, at
// and just after the end of every code, and far beyond the input: skip,
// decoder and model must agree.
TEST_P(DecodeRuns, SkipAgreesAtBlockEnds) {
  const std::vector<Shape> shapes = blockEndShapes();
  static std::vector<uint8_t> wide(1u << 20);   // a line far longer than any of the inputs makes
  for (const Shape& shape : shapes) {
    for (size_t n = 0; n <= shape.in.size(); ++n) {
      if ((n + 3) % 64 > 6 && n != shape.in.size()) continue;
      const std::vector<uint8_t> in(shape.in.begin(), shape.in.begin() + long(n));   // exactly n bytes
      const uint8_t* data = in.empty() ? nullptr : in.data();
      // Lines that end around every code's end, and around the block ends.
      std::vector<uint32_t> wants = {0, 1, 63, 64, 65, 127, 128, 129, uint32_t(wide.size())};
      uint32_t made = 0;
      for (size_t at = 0; at < n;) {
        if (in[at] < 0xC0) {
          ++made, ++at;
        } else {
          made += in[at] & 0x3Fu;
          at += 2;
        }
        wants.insert(wants.end(), {made - 1, made, made + 1});
      }
      for (const uint32_t want : wants) {
        const std::string where = std::string(shape.what) + ", input " + std::to_string(n) + ", want " +
                                  std::to_string(want);
        std::vector<uint8_t> expected(want == wide.size() ? 0 : want);
        const RunDecode model = want == wide.size() ? modelDecode(in, wide, want) : modelDecode(in, expected, want);
        const RunDecode skipped = skipRuns(data, uint32_t(n), want);
        ASSERT_EQ(skipped.used, model.used) << where;
        ASSERT_EQ(skipped.made, model.made) << where;
        std::vector<uint8_t> out(want == wide.size() ? 0 : want);
        const RunDecode decoded = decodeRuns(data, uint32_t(n), want == wide.size() ? wide.data() : out.data(), want);
        ASSERT_EQ(decoded.used, model.used) << where;
        ASSERT_EQ(decoded.made, model.made) << where;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, DecodeRuns, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Shuffles" : "Plain"; });

}  // namespace
