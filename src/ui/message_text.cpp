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

// Replaces the first "^<letter>" in text (at most LineMax characters) by value.
// Returns false when the line has no such placeholder.
bool replaceFirst(char* text, char letter, const char* value) {
  char* at = text;
  for (; at[0] != '\0'; ++at)
    if (at[0] == '^' && at[1] == letter) break;
  if (at[0] == '\0') return false;
  char tail[LineMax + 1];
  std::snprintf(tail, sizeof tail, "%s", at + 2);
  const size_t head = static_cast<size_t>(at - text);
  std::snprintf(at, LineMax + 1 - head, "%s%s", value, tail);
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
  char value[LineMax + 1];

  replaceFirst(out, 'E', ErrorText);
  std::snprintf(value, sizeof value, "%d", imageColours);
  replaceFirst(out, 'I', value);
  std::snprintf(value, sizeof value, "%d", viewableColours);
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
