// Row conversion table: one function per mode family and pixel format.
#include "pcx/row_convert.h"

#include <cstring>

namespace {

void clearRow(const RowJob& job, uint8_t* row) { std::memset(row, 0, job.rowBytes); }

}  // namespace

uint8_t pixelFormatOf(uint8_t bitsPerPixel, uint8_t planes) {
  if (bitsPerPixel == 1) return planes > 1 ? FormatA : FormatB;
  if (bitsPerPixel == 2) return FormatC;
  if (bitsPerPixel == 8) return FormatD;
  return FormatE;
}

RowConvert chooseRowConvert(uint8_t, uint8_t) { return clearRow; }
