// Builds StringLists at compile time from string literals (length bytes and end marker filled in).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

template <size_t... N>
constexpr auto makeList(const char (&... items)[N]) {
  static_assert(((N - 1 <= 254) && ...), "a list item holds at most 254 bytes");
  std::array<uint8_t, (N + ... + 0) + 1> out{};
  size_t at = 0;
  [[maybe_unused]] auto put = [&](const char* text, size_t size) {
    out[at++] = static_cast<uint8_t>(size - 1);
    for (size_t i = 0; i + 1 < size; ++i) out[at++] = static_cast<uint8_t>(text[i]);
  };
  (put(items, N), ...);
  out[at] = 255;
  return out;
}

// One list from one text whose lines are parted by '\n', each line an item of at
// most 254 bytes: for lists too long to give item by item.
template <size_t N>
constexpr auto makeListOfLines(const char (&text)[N]) {
  std::array<uint8_t, N + 1> out{};
  size_t at = 1, lengthAt = 0, length = 0;
  for (size_t i = 0; i + 1 < N; ++i) {
    if (text[i] == '\n') {
      out[lengthAt] = static_cast<uint8_t>(length);
      lengthAt = at++;
      length = 0;
    } else {
      out[at++] = static_cast<uint8_t>(text[i]);
      ++length;
    }
  }
  out[lengthAt] = static_cast<uint8_t>(length);
  out[at] = 255;
  return out;
}
