// The decoder of the raster family: PCL escape sequences with their values,
// combined sequences included, and the raster rows they carry.
#include "print/graphics_modes.h"
#include "print/prn_decoder.h"

namespace {

constexpr uint8_t FormFeed = 0x0C;
constexpr int64_t ValueLimit = 1000000000;
constexpr uint16_t DefaultResolution = 4;   // 75 dpi until a resolution is set

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// A value: an optional sign, digits, an optional fraction (dropped). Leaves at
// on the byte after it; false when the stream ends first.
bool readValue(const PrnState& s, size_t& at, int64_t& value) {
  value = 0;
  bool negative = false;
  if (!prnHave(s, at + 1)) return false;
  if (prnAt(s, at) == '+' || prnAt(s, at) == '-') negative = prnAt(s, at++) == '-';
  bool fraction = false;
  while (prnHave(s, at + 1)) {
    const uint8_t c = prnAt(s, at);
    if (c == '.' && !fraction) {
      fraction = true;
    } else if (!isDigit(c)) {
      if (negative) value = -value;
      return true;
    } else if (!fraction && value < ValueLimit) {
      value = value * 10 + (c - '0');
    }
    ++at;
  }
  return false;
}

uint16_t rasterCode(int64_t dpi) {
  for (const RasterResolution& r : RasterResolutions)
    if (r.dpi == dpi) return r.resolution;
  return 0;
}

// One parameter of a sequence ESC param group value letter. `at` is just past
// the letter and moves past any data the parameter carries.
PrnStep parameter(PrnState& s, uint8_t param, uint8_t group, uint8_t letter, int64_t value, size_t& at) {
  if (param == '&' && group == 'l') {
    if (letter == 'O') { prnOpening(s); return PrnStep::Ok; }
    if (letter == 'H') {   // 0 ejects the page; other values choose a paper source
      if (value == 0) prnPageEnd(s);
      else prnOpening(s);
      return PrnStep::Ok;
    }
  }
  if (param == '*' && group == 'p' && (letter == 'X' || letter == 'Y')) return PrnStep::Ok;
  if (param == '*' && group == 't' && letter == 'R') {
    const uint16_t code = rasterCode(value);
    if (!code) return PrnStep::Unknown;
    s.rasterResolution = code;
    return PrnStep::Ok;
  }
  if (param == '*' && group == 'r') {
    if (letter == 'A') return value == 0 || value == 1 ? PrnStep::Ok : PrnStep::Unknown;
    if (letter == 'B' || letter == 'C') return PrnStep::Ok;
  }
  if (param == '*' && group == 'b') {
    if (value < 0) return PrnStep::Unknown;
    if (letter == 'Y') {   // rows left blank
      prnSkipRows(s, static_cast<uint32_t>(value < 65536 ? value : 65536));
      return PrnStep::Ok;
    }
    if (letter == 'W') {
      if (!s.rasterResolution) s.rasterResolution = DefaultResolution;
      PrnStep step = prnRasterRow(s, at, static_cast<uint32_t>(value));
      at = s.pos - s.start;
      return step;
    }
  }
  return PrnStep::Unknown;
}

PrnStep pcl(PrnState& s) {
  const uint8_t first = prnAt(s, 0);
  if (first == FormFeed) {
    prnPageEnd(s);
    return prnFixed(s, 1, false);
  }
  if (first != PrnEsc) return PrnStep::Unknown;
  if (!prnHave(s, 2)) return PrnStep::Truncated;
  const uint8_t param = prnAt(s, 1);
  if (param == 'E') return prnFixed(s, 2, true);   // printer reset
  if (param < 0x21 || param > 0x2F) return PrnStep::Unknown;
  if (!prnHave(s, 3)) return PrnStep::Truncated;
  const uint8_t group = prnAt(s, 2);
  if (group < 0x60 || group > 0x7E) return PrnStep::Unknown;
  size_t at = 3;
  for (;;) {
    int64_t value = 0;
    if (!readValue(s, at, value)) return PrnStep::Truncated;
    const uint8_t letter = prnAt(s, at++);
    const bool last = letter >= 0x40 && letter <= 0x5E;
    if (!last && !(letter >= 0x60 && letter <= 0x7E)) return PrnStep::Unknown;
    s.pos = s.start + at;
    const PrnStep step = parameter(s, param, group, static_cast<uint8_t>(last ? letter : letter - 0x20), value, at);
    if (step != PrnStep::Ok) return step;
    s.pos = s.start + at;
    if (last) return PrnStep::Ok;
  }
}

}  // namespace

const PrnFamilyDecoder PrnPcl = {"PclFamily", 100, pcl};
