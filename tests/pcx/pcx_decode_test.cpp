// The in-memory run-length decoder against a byte-by-byte model: codes of every
// kind around the 64-byte blocks of its fast path, lines cut anywhere, input
// ending inside a code, and exact-size buffers (so a stray read or write is seen
// by the sanitizer build).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pcx/pcx_decode.h"

namespace {

// The model, one code at a time, as the decoder is specified.
RunDecode modelDecode(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, uint32_t want) {
  uint32_t pos = 0, made = 0;
  while (made < want && pos < in.size()) {
    const uint8_t c = in[pos];
    if (c < 0xC0) {
      out[made++] = c;
      ++pos;
      continue;
    }
    if (pos + 1 >= in.size()) break;
    for (uint32_t n = c & 0x3Fu; n > 0 && made < want; --n) out[made++] = in[pos + 1];
    pos += 2;
  }
  return RunDecode{pos, made};
}

struct Mix {
  const char* what;
  int highPercent;   // bytes of C0h or more
  int longPercent;   // of those, codes of runs longer than 16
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
    else b = uint8_t(0xC0 + (r >> 16) % 17);   // C0h (nothing) to a run of 16
  }
  return v;
}

TEST(DecodeRuns, MatchesTheModel) {
  const Mix mixes[] = {
      {"literals only", 0, 0},         {"photo-like", 40, 1},     {"runs of one and two", 45, 0},
      {"long runs", 30, 80},           {"only high bytes", 100, 20}, {"sparse runs", 5, 50},
  };
  const size_t inputs[] = {0, 1, 2, 63, 64, 65, 79, 80, 81, 143, 144, 145, 1000, 5000};
  const uint32_t wants[] = {0, 1, 15, 16, 17, 63, 64, 100, 1023, 4000, 20000};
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
        out.resize(got.made);
        expected.resize(model.made);
        ASSERT_EQ(out, expected) << where;
      }
}

// Worked cases where a code's two bytes are both C0h or more, so only their order
// tells code from value, and where a block's last byte is a code.
TEST(DecodeRuns, CodesAndValuesThatLookAlike) {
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
  const Case cases[] = {
      {"a block ending in a code", endsInCode, uint32_t(endsInCodeOut.size()), endsInCodeOut},
      {"a chain of runs of C1h", chain, uint32_t(chainOut.size()), chainOut},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out(c.want);
    const RunDecode r = decodeRuns(c.in.data(), uint32_t(c.in.size()), out.data(), c.want);
    EXPECT_EQ(r.made, c.want) << c.what;
    EXPECT_EQ(r.used, c.in.size()) << c.what;
    EXPECT_EQ(out, c.out) << c.what;
  }
}

}  // namespace
