// The row conversion table (family x pixel format) and what all families share.
#include "pcx/row_convert.h"

#include <cstring>

#include "pcx/row_convert_common.h"

namespace {

// Sorts a file's pixels into one of five formats and uses that format as the index into the mode
// family's table of conversions; clearRow stands in for an unknown family or format.
void clearRow(const RowJob& job, uint8_t* row) {
  if (job.rowBytes) std::memset(row, 0, job.rowBytes);
}

}  // namespace

uint8_t pixelFormatOf(uint8_t bitsPerPixel, uint8_t planes) {
  if (bitsPerPixel == 1) return planes > 1 ? FormatA : FormatB;
  if (bitsPerPixel == 2) return FormatC;
  if (bitsPerPixel == 8) return FormatD;
  return FormatE;
}

void convertCopyE(const RowJob& job, uint8_t* row) {
  if (job.rowBytes == 0) return;
  copyPlane(sourcePlane(job, 0), row, job.rowBytes);
  // Width 13 leaves 5 pixels in the last group of eight, so FFh >> 5 = 07h sets the three lowest
  // bits; a multiple of 8 changes nothing.
  row[job.rowBytes - 1] |= rowEndMask(job.width);
}

RowConvert chooseRowConvert(uint8_t family, uint8_t format) {
  if (format > FormatE) return clearRow;
  switch (family) {
    case FamilySixteen: return PlanarRowConverts[format];
    case FamilyTwo: return MonoRowConverts[format];
    case FamilyFour: return CgaRowConverts[format];
    case FamilyByte: return ByteRowConverts[format];
    default: return clearRow;
  }
}
