// Test texts for the help code: a StringList made from lines, and its lines back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screen/text_table.h"

namespace helptest {

inline std::vector<uint8_t> listOf(const std::vector<std::string>& lines) {
  std::vector<uint8_t> out;
  for (const std::string& l : lines) {
    out.push_back(static_cast<uint8_t>(l.size()));
    out.insert(out.end(), l.begin(), l.end());
  }
  out.push_back(ListEnd);
  return out;
}

inline std::vector<std::string> linesOf(StringList list) {
  std::vector<std::string> out;
  for (int i = 0; i < listCount(list); ++i) out.emplace_back(listView(list, i));
  return out;
}

}  // namespace helptest
