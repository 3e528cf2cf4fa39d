// Fuzz target: row conversions with any header values and line lengths must
// never read past the decoded line or write past the buffer row.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "image/palette.h"
#include "pcx/row_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  const uint8_t family = data[0] % 5;  // 4: not a family
  const uint8_t bitsPerPixel = data[1];
  const uint8_t planes = data[2];
  const uint16_t width = static_cast<uint16_t>((data[3] | data[4] << 8) % 4096);
  const uint16_t bytesPerLine = static_cast<uint16_t>(data[5] | data[6] << 8);
  const uint8_t bufferPlanes = static_cast<uint8_t>(1 + data[7] % 4);
  const uint8_t format = data[8] % 6;  // 5: not a format
  std::memcpy(colourMap, data + 9, size - 9 < 256 ? size - 9 : 256);
  std::vector<uint8_t> line(data + 9, data + size);  // exactly what was decoded

  RowJob job;
  job.line = line.empty() ? nullptr : line.data();
  job.lineBytes = static_cast<uint32_t>(line.size());
  job.bytesPerLine = bytesPerLine;
  job.planes = planes;
  job.width = width;
  job.bufferPlanes = bufferPlanes;
  const uint32_t groups = (width + 7u) / 8u;
  switch (family) {
    case FamilyByte: job.rowBytes = width; break;
    case FamilyFour: job.rowBytes = groups * 2; break;
    case FamilySixteen: job.rowBytes = groups * bufferPlanes; break;
    default: job.rowBytes = groups; break;
  }
  job.planeRowBytes = static_cast<uint16_t>(family == FamilySixteen ? groups : job.rowBytes);
  std::vector<uint8_t> row(job.rowBytes);
  (void)bitsPerPixel;
  chooseRowConvert(family, format)(job, row.data());
  return 0;
}
