// Printer models by name or index, for the stream decoder and its tool.
#include "print/prn_models.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "screen/text_table.h"

// Translates between a printer model's index and its name in the shared name list. The search by
// name fetches each candidate through the lookup by index, so both directions use the same range
// and spelling.
std::string_view prnModelName(int model) {
  if (model < 0 || model >= PrinterModelCount) return {};
  return listView(PrinterNames, model);
}

int prnFindModel(const char* nameOrIndex) {
  if (!nameOrIndex || !*nameOrIndex) return -1;
  const size_t length = std::strlen(nameOrIndex);
  // One or two digits are read as an index and never tried as a name: "07" gives model 7, "99"
  // gives -1.
  if (length <= 2 && std::isdigit(static_cast<unsigned char>(nameOrIndex[0])) &&
      (length == 1 || std::isdigit(static_cast<unsigned char>(nameOrIndex[1])))) {
    int index = std::atoi(nameOrIndex);
    return index < PrinterModelCount ? index : -1;
  }
  for (int m = 0; m < PrinterModelCount; ++m) {
    std::string_view name = prnModelName(m);
    if (name.size() != length) continue;
    bool same = true;
    for (size_t i = 0; i < length && same; ++i)
      same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(nameOrIndex[i]));
    if (same) return m;
  }
  return -1;
}
