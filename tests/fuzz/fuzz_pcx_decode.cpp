// Fuzzes the run-length decoder and the row conversions the way a load drives
// them, without the file, the dialogs or the screen: the input is a PCX file in
// memory, whose lines are decoded (checked against a byte-by-byte decoder, both
// with and without byte shuffles, and the skip that finds a line's end against
// the decoder) and converted for
// every mode family into rows of exactly their size (8-bit lines for 16 colours
// on every path the processor has, which must give the same rows).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/palette.h"
#include "pcx/pcx_decode.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_io.h"
#include "pcx/row_convert.h"
#include "../pcx/model_decode.h"

namespace {

constexpr int RowsMax = 64;

// The paths this processor has, as start-up set them. Taken on the first input,
// not when this file starts: the flags are set when their own files start, which
// may come later (this file is linked first), and the runs below change them.
struct Paths {
  bool decodeShuffles, convertShuffles, convertWide;
};
const Paths& pathsHere() {
  static const Paths p{decodeRunsWithShuffles, convertRowsWithShuffles, convertRowsWithWideShuffles};
  return p;
}

// The row conversion on each path (plain, 16-byte and 32-byte shuffles) where
// the paths differ, else once.
void convertOnEveryPath(RowConvert fn, const RowJob& job, bool pathsDiffer, std::vector<uint8_t>& row,
                        std::vector<uint8_t>& other) {
  const struct { bool has, shuffles, wide; } paths[] = {
      {true, false, false}, {pathsHere().convertShuffles, true, false}, {pathsHere().convertWide, true, true}};
  bool first = true;
  for (const auto& path : paths) {
    if (!path.has || (!first && !pathsDiffer)) continue;
    convertRowsWithShuffles = path.shuffles;
    convertRowsWithWideShuffles = path.wide;
    std::vector<uint8_t>& out = first ? row : other;
    out.assign(job.rowBytes, 0);
    fn(job, out.data());
    if (!first && out != row) std::abort();
    first = false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pathsHere();
  if (size < PcxHeaderSize) return 0;
  PcxHeader h;
  parsePcxHeader(data, h);
  const int32_t w = int32_t(h.Xmax) - h.Xmin + 1;
  const uint32_t lineBytes = uint32_t(h.NPlanes) * h.BytesPerLine;
  if (w < 1 || w > 32767 || h.NPlanes == 0 || h.BitsPerPixel == 0 || lineBytes > PcxLineMax ||
      uint32_t(h.BytesPerLine) * 8 < uint32_t(w) * h.BitsPerPixel)
    return 0;   // the reader refuses such headers
  // A map with entries of every kind, drawn from the header.
  for (int i = 0; i < 256; ++i) colourMap[i] = uint8_t(data[size_t(i) % PcxHeaderSize] ^ i);

  static std::vector<uint8_t> line, check, row, other;
  line.assign(lineBytes, 0);
  check.assign(lineBytes, 0);
  const uint8_t* in = data + PcxHeaderSize;
  uint32_t avail = uint32_t(size - PcxHeaderSize);
  const int bits = h.BitsPerPixel * h.NPlanes;
  const uint8_t format = pixelFormatOf(h.BitsPerPixel, h.NPlanes);
  for (int y = 0; y < RowsMax; ++y) {
    // Each line both with byte shuffles (where the processor has them) and without.
    const RunDecode c = modelDecodeRuns(in, avail, check.data(), lineBytes);
    RunDecode r;
    for (const bool shuffles : {false, pathsHere().decodeShuffles}) {
      decodeRunsWithShuffles = shuffles;
      r = decodeRuns(in, avail, line.data(), lineBytes);
      if (r.used != c.used || r.made != c.made || std::memcmp(line.data(), check.data(), r.made) != 0) std::abort();
      const RunDecode skipped = skipRuns(in, avail, lineBytes);
      if (skipped.used != c.used || skipped.made != c.made) std::abort();
    }
    if (r.made < lineBytes) std::memset(line.data() + r.made, 0, lineBytes - r.made);
    for (uint8_t family = 0; family < 4; ++family) {
      const int ppb = family == FamilyByte ? 1 : family == FamilyFour ? 4 : 8;
      const int planes = family == FamilySixteen ? (bits < 4 ? bits : 4) : 1;
      const uint32_t rowBytes = family == FamilyByte ? uint32_t(w) : ((uint32_t(w) + 7) & ~7u) / uint32_t(ppb) * uint32_t(planes);
      RowJob job;
      job.line = line.data();
      job.lineBytes = lineBytes;
      job.bytesPerLine = h.BytesPerLine;
      job.planes = h.NPlanes;
      job.width = uint16_t(w);
      job.bufferPlanes = uint8_t(planes);
      job.planeRowBytes = uint16_t(rowBytes / uint32_t(planes));
      job.rowBytes = rowBytes;
      convertOnEveryPath(chooseRowConvert(family, format), job, family == FamilySixteen && format == FormatD, row,
                         other);
      // A 16-colour row keeps the last plane clear right of the picture.
      const unsigned q = uint32_t(w) % 8;
      if (family == FamilySixteen && (format == FormatC || format == FormatD) && q != 0 && planes == 4 &&
          (row[rowBytes - 1] & (0xFFu >> q)) != 0)
        std::abort();
    }
    in += r.used;
    avail -= r.used;
    if (r.made < lineBytes) break;
  }
  return 0;
}
