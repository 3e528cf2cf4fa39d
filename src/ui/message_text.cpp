// Message lines: placeholder expansion from the program's state and shortening of long paths.
#include <cstdio>
#include <cstring>

#include "image/picture.h"
#include "platform/graphics/graphics.h"
#include "screen/layout.h"
#include "screen/video_modes.h"
#include "ui/error_text.h"
#include "ui/message_box.h"
#include "ui/message_values.h"
#include "ui/printer_choice.h"
#include "ui/text_draw.h"

constinit MessageValues messageValues;

namespace {

constexpr size_t LineMax = 255;

// Which characters of the line being expanded came from a value. A placeholder
// is looked for only in the line's own text, so a value goes in once and is shown
// exactly as it is: a picture named ^P^P.PCX or a folder named ^R is not expanded
// again. The error text is the one value that is itself a line of the program's
// texts ("^F is not a proper PCX file."), so its placeholders are filled in.
struct ExpansionState {
  char seen[LineMax + 1] = {};        // the line as the last insertion left it
  bool inserted[LineMax + 1] = {};    // per character: part of a value
};
ExpansionState expansion;

void beginExpansion(const char* text) {
  expansion = ExpansionState{};
  std::snprintf(expansion.seen, sizeof expansion.seen, "%s", text);
}

// Where the line was changed since the last insertion (shortening a path cuts
// directory names and puts in "..."), the unchanged head and tail keep their
// marks and the changed middle counts as value.
void followChanges(const char* text) {
  const char* seen = expansion.seen;
  if (std::strcmp(text, seen) == 0) return;
  const size_t oldLength = std::strlen(seen), newLength = std::strlen(text);
  size_t head = 0;
  while (head < oldLength && head < newLength && seen[head] == text[head]) ++head;
  size_t tail = 0;
  while (tail < oldLength - head && tail < newLength - head &&
         seen[oldLength - 1 - tail] == text[newLength - 1 - tail])
    ++tail;
  bool marks[LineMax + 1] = {};
  for (size_t i = 0; i < head; ++i) marks[i] = expansion.inserted[i];
  for (size_t i = head; i < newLength - tail; ++i) marks[i] = true;
  for (size_t i = 0; i < tail; ++i) marks[newLength - tail + i] = expansion.inserted[oldLength - tail + i];
  std::memcpy(expansion.inserted, marks, sizeof marks);
  std::snprintf(expansion.seen, sizeof expansion.seen, "%s", text);
}

// Replaces the first "^<letter>" of the line's own text (at most LineMax
// characters) by value. Returns false when the line has no such placeholder.
bool replaceFirst(char* text, char letter, const char* value) {
  followChanges(text);
  const bool* inserted = expansion.inserted;
  size_t at = 0;
  for (; text[at] != '\0'; ++at)
    if (text[at] == '^' && text[at + 1] == letter && !inserted[at] && !inserted[at + 1]) break;
  if (text[at] == '\0') return false;
  char line[LineMax + 1];
  bool marks[LineMax + 1] = {};
  const size_t valueLength = std::strlen(value);
  size_t n = 0;
  for (size_t i = 0; i < at; ++i, ++n) line[n] = text[i], marks[n] = inserted[i];
  for (size_t i = 0; i < valueLength && n < LineMax; ++i, ++n) line[n] = value[i], marks[n] = letter != 'E';
  for (size_t i = at + 2; text[i] != '\0' && n < LineMax; ++i, ++n) line[n] = text[i], marks[n] = inserted[i];
  line[n] = '\0';
  std::memcpy(text, line, n + 1);
  std::memcpy(expansion.inserted, marks, sizeof marks);
  std::memcpy(expansion.seen, line, n + 1);
  return true;
}

// Aliased names such as FLOORP~1 keep their "~": the font's plain tilde glyph
// stands in for it, so the marked-text routines do not take it for a hotkey mark.
void copyPlain(char* out, size_t size, const char* text) {
  std::snprintf(out, size, "%s", text);
  plainTildes(out);
}

}  // namespace

void expandPlaceholders(const char* line, char* out) {
  std::snprintf(out, LineMax + 1, "%s", line);
  beginExpansion(out);
  char value[LineMax + 1];

  replaceFirst(out, 'E', ErrorText);
  std::snprintf(value, sizeof value, "%u", imageColours);
  replaceFirst(out, 'I', value);
  std::snprintf(value, sizeof value, "%u", viewableColours);
  replaceFirst(out, 'D', value);
  char name[FileNameMax + 8];
  std::snprintf(name, sizeof name, "%s.PCX", currentFileName);
  copyPlain(value, sizeof value, name);
  replaceFirst(out, 'F', value);
  copyPlain(value, sizeof value, messageValues.path);
  if (replaceFirst(out, 'P', value)) shortenPath(out, (WorkArea.x2 - WorkArea.x1) - (maxX + 1) / 16);
  replaceFirst(out, 'O', listItem(PrinterNames, printerIndex).text);
  // Only the five port labels name a port; any other value names none.
  const bool portValid = printerPort >= 0 && printerPort <= ButtonCom2 - ButtonLpt1;
  const PlainText port = withoutMarks(portValid ? listView(ButtonLabels, ButtonLpt1 + printerPort) : "");
  replaceFirst(out, 'R', port.text);
}

void shortenPath(char* text, int maxWidth) {
  if (TextWidth(text) <= maxWidth) return;
  char* a = std::strchr(text, '\\');
  if (a == nullptr) return;
  char* b = std::strchr(a + 1, '\\');
  if (b == nullptr) return;
  if (static_cast<size_t>(b - a - 1) != 3 || std::strncmp(a + 1, "...", 3) != 0) {
    // a + 1 .. b - 1 becomes "..."; the text may grow by up to two characters.
    char tail[LineMax + 1];
    std::snprintf(tail, sizeof tail, "%s", b);
    const size_t head = static_cast<size_t>(a + 1 - text);
    if (head + 3 + std::strlen(tail) > LineMax) return;
    std::snprintf(a + 1, LineMax + 1 - head, "...%s", tail);
  }
  while (TextWidth(text) > maxWidth) {
    char* c = std::strchr(a + 1, '\\');
    if (c == nullptr) return;
    char* d = std::strchr(c + 1, '\\');
    if (d == nullptr) return;
    std::memmove(c + 1, d + 1, std::strlen(d + 1) + 1);
  }
}
