// Fuzz target: arbitrary printer streams through the stream decoder, for a
// named model or with the family found from the stream; nothing may crash or
// read outside the stream, and every page handed out must be whole.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "print/prn_decode.h"
#include "print/prn_models.h"
#include "print/prn_picture.h"

namespace {

bool checkPage(const PrnPage& page, void*) {
  if (page.width == 0 || page.height == 0 || page.rowBytes != (page.width + 7) / 8) std::abort();
  if (!page.bits || page.hDpi == 0 || page.vDpi == 0) std::abort();
  // Touch the last byte, and sample a small picture of the page.
  volatile uint8_t last = page.bits[size_t(page.height) * page.rowBytes - 1];
  (void)last;
  const PrnPicture picture = prnPicture(page, true, 8);
  std::vector<uint8_t> row(picture.width);
  if (picture.height > 0) prnPictureRow(page, picture, picture.height - 1, row.data());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 20000) return 0;
  const int model = data[0] % (PrinterModelCount + 1) - 1;
  // The stream in a buffer of its own size, so reading past it is caught.
  std::vector<uint8_t> stream(data + 1, data + size);
  const PrnResult result = prnDecode(stream.data(), stream.size(), model, checkPage, nullptr);
  if (result.status != PrnStatus::Ok && result.status != PrnStatus::Ambiguous && result.offset > stream.size()) std::abort();
  char text[256];
  prnDescribe(result, text, sizeof text);
  return 0;
}
