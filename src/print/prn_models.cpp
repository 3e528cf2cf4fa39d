// The printer models for the stream decoder: codes by list position, names from the printer list.
#include "print/prn_models.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "screen/text_table.h"

// Panasonic shares printer code 5 with the Epson LX; both HP models print alike.
const PrnModel PrnModels[PrnModelCount] = {
    {0, 11}, {1, 11}, {2, 18}, {3, 11}, {4, 18}, {5, 18}, {6, 17},   {7, 18},
    {8, 19}, {9, 21}, {5, 18}, {10, 21}, {11, 25}, {100, 20}, {100, 20},
};

std::string_view prnModelName(int model) {
  if (model < 0 || model >= PrnModelCount) return {};
  return listView(PrinterNames, model);
}

int prnFindModel(const char* nameOrIndex) {
  if (!nameOrIndex || !*nameOrIndex) return -1;
  const size_t length = std::strlen(nameOrIndex);
  if (length <= 2 && std::isdigit(static_cast<unsigned char>(nameOrIndex[0])) &&
      (length == 1 || std::isdigit(static_cast<unsigned char>(nameOrIndex[1])))) {
    int index = std::atoi(nameOrIndex);
    return index < PrnModelCount ? index : -1;
  }
  for (int m = 0; m < PrnModelCount; ++m) {
    std::string_view name = prnModelName(m);
    if (name.size() != length) continue;
    bool same = true;
    for (size_t i = 0; i < length && same; ++i)
      same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(nameOrIndex[i]));
    if (same) return m;
  }
  return -1;
}
