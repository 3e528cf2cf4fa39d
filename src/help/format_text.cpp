// Re-flowing the help and about texts to the width of the help text area.
//
// Each source line is split where it overflows; the words pushed off its end (the
// carry) go to the front of the next line when that line continues the
// paragraph, or stand on lines of their own before a heading, an indented line
// or the empty line that ends the paragraph.
#include "help/format_text.h"

#include <cstring>
#include <string_view>

#include "help/help_texts.h"
#include "screen/layout.h"

namespace {

constexpr int WorkMax = 1024;

struct Text {
  int length = 0;
  char text[WorkMax] = {};
  std::string_view view() const { return std::string_view(text, static_cast<size_t>(length)); }
  bool empty() const { return length == 0; }
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void set(Text& t, std::string_view s) {
  t.length = s.size() < WorkMax ? static_cast<int>(s.size()) : WorkMax;
  std::memcpy(t.text, s.data(), static_cast<size_t>(t.length));
}

// Puts s in front of t; what would not fit falls off t's end.
void prepend(Text& t, const char* s, int n) {
  if (n <= 0) return;
  if (n > WorkMax) n = WorkMax;
  const int kept = t.length + n <= WorkMax ? t.length : WorkMax - n;
  std::memmove(t.text + n, t.text, static_cast<size_t>(kept));
  std::memcpy(t.text, s, static_cast<size_t>(n));
  t.length = kept + n;
}

// One word: no blank follows the first word except trailing ones (leading
// blanks belong to the first word).
bool singleWord(const Text& t) {
  int i = 0;
  while (i < t.length && isBlank(t.text[i])) ++i;
  while (i < t.length && !isBlank(t.text[i])) ++i;
  while (i < t.length && isBlank(t.text[i])) ++i;
  return i == t.length;
}

int widthOf(const Text& t) { return textWidthTabs(t.view()); }

// Moves words from the end of cur to the front of carry until cur fits the
// width or holds a single word.
void split(Text& cur, Text& carry, int width) {
  while (widthOf(cur) > width && !singleWord(cur)) {
    int k = cur.length;
    while (k > 0 && isBlank(cur.text[k - 1])) --k;
    prepend(carry, cur.text + k, cur.length - k);
    cur.length = k;
    while (k > 0 && !isBlank(cur.text[k - 1])) --k;
    prepend(carry, cur.text + k, cur.length - k);
    cur.length = k;
    if (k > 0 && cur.text[k - 1] == '\t') {
      prepend(carry, "\t", 1);
      --cur.length;
    }
  }
}

struct Output {
  uint8_t* at = nullptr;
  uint32_t left = 0;   // bytes left before the end marker's place
  bool full = false;
};

void emit(Output& out, const Text& line) {
  if (out.full) return;
  const int n = line.length < static_cast<int>(ListTextMax) ? line.length : static_cast<int>(ListTextMax);
  if (static_cast<uint32_t>(n) + 1 > out.left) {
    out.full = true;
    return;
  }
  *out.at++ = static_cast<uint8_t>(n);
  std::memcpy(out.at, line.text, static_cast<size_t>(n));
  out.at += n;
  out.left -= static_cast<uint32_t>(n) + 1;
}

}  // namespace

bool formatText(StringList source, uint8_t* destination, uint32_t capacity, int width) {
  if (destination == nullptr || capacity == 0) return false;
  Output out{destination, capacity - 1, false};
  static Text carry, cur, line;
  carry.length = 0;
  for (const uint8_t* item = source; *item != ListEnd && !out.full; item += *item + 1) {
    set(line, itemText(item));
    if (!carry.empty() && line.empty()) {
      while (!carry.empty()) {
        cur = carry;
        carry.length = 0;
        split(cur, carry, width);
        emit(out, cur);
      }
      emit(out, Text{});
    }
    if (!carry.empty()) {
      const char first = line.empty() ? '\0' : line.text[0];
      if (first == ' ' || first == '\t' || static_cast<uint8_t>(first) == HeadingByte) {
        emit(out, carry);
      } else {
        prepend(line, carry.text, carry.length);
      }
      carry.length = 0;
    }
    split(line, carry, width);
    emit(out, line);
    while (widthOf(carry) > width) {
      cur = carry;
      carry.length = 0;
      split(cur, carry, width);
      emit(out, cur);
    }
  }
  if (!carry.empty()) emit(out, carry);
  *out.at = ListEnd;
  return !out.full;
}
