// Parses test-script lines: one command a line, names and words case-insensitive.
#include "platform/host/script_parse.h"

#include <cstdio>

#include "platform/keyboard/keyboard.h"

namespace {

// Turns one line of script text into one ScriptCommand, reading left to right with a Cursor that
// the word helpers advance. parseScriptLine takes the first word as the command, lets that branch
// read its arguments, and finally insists that only blanks or a comment remain. The type and shot
// branches return early because they consume the rest of the line themselves. Key names go through
// scriptKeyByName, which tries single characters, hex codes, Alt combinations and then the table.
// On every failure op stays None.
struct NamedKey {
  const char* name;
  // Not yet a BIOS code: biosKeyCode combines it with shift when the name is looked up.
  int key;
  uint8_t shift;
};

// Combinations are matched as whole names, so one missing here, such as Shift+F1, is unknown; only
// the Alt+ prefix is handled apart from the table.
constexpr NamedKey KeyNames[] = {
    {"Esc", KeyEsc, 0},         {"Enter", KeyEnter, 0},
    {"Tab", KeyTab, 0},         {"Shift+Tab", KeyTab, ShiftLeft},
    {"Backspace", KeyBackspace, 0}, {"Space", KeySpace, 0},
    {"F1", KeyF1, 0}, {"F2", KeyF2, 0}, {"F3", KeyF3, 0}, {"F4", KeyF4, 0},
    {"F5", KeyF5, 0}, {"F6", KeyF6, 0}, {"F7", KeyF7, 0}, {"F8", KeyF8, 0},
    {"F9", KeyF9, 0}, {"F10", KeyF10, 0},
    {"Up", KeyUp, 0},           {"Down", KeyDown, 0},
    {"Left", KeyLeft, 0},       {"Right", KeyRight, 0},
    {"Home", KeyHome, 0},       {"End", KeyEnd, 0},
    {"PgUp", KeyPgUp, 0},       {"PgDn", KeyPgDn, 0},
    {"Insert", KeyInsert, 0},   {"Delete", KeyDelete, 0},
    {"Ctrl+Left", KeyLeft, ShiftCtrl},   {"Ctrl+Right", KeyRight, ShiftCtrl},
    {"Ctrl+PgUp", KeyPgUp, ShiftCtrl},   {"Ctrl+PgDn", KeyPgDn, ShiftCtrl},
    // The keypad digits as typed with NumLock on.
    {"Kp2", KeyKp2, ShiftNum}, {"Kp4", KeyKp4, ShiftNum},
    {"Kp6", KeyKp6, ShiftNum}, {"Kp8", KeyKp8, ShiftNum},
};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWord(const char* a, size_t n, const char* word) {
  size_t i = 0;
  for (; i < n && word[i]; ++i)
    if (lower(a[i]) != lower(word[i])) return false;
  // Both must end together, so neither "sh" nor "shifts" matches "shift".
  return i == n && word[i] == 0;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// The text has no terminating zero, so p must be checked against end before each read.
struct Cursor {
  const char* p;
  const char* end;
};

void skipSpace(Cursor& c) {
  while (c.p < c.end && isSpace(*c.p)) ++c.p;
}

// The next blank-separated word; empty at the end of the line.
void nextWord(Cursor& c, const char*& word, size_t& n) {
  skipSpace(c);
  // The word points into the line itself and is valid only as long as that text.
  word = c.p;
  while (c.p < c.end && !isSpace(*c.p)) ++c.p;
  n = static_cast<size_t>(c.p - word);
}

// Nothing but blanks or a comment may follow a command's arguments.
bool atEnd(Cursor& c) {
  skipSpace(c);
  return c.p == c.end || *c.p == '#';
}

bool parseNumber(const char* s, size_t n, uint32_t limit, uint32_t& value) {
  // Ten digits at most keep v below 10^10, so the 64-bit sum cannot overflow before the limit is
  // checked.
  if (n == 0 || n > 10) return false;
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + static_cast<uint64_t>(s[i] - '0');
  }
  if (v > limit) return false;
  value = static_cast<uint32_t>(v);
  return true;
}

bool parseButton(const char* s, size_t n, uint16_t& button) {
  // A missing word means left, which lets "click 10 20" stand without a button.
  if (n == 0 || sameWord(s, n, "left")) button = 1;
  else if (sameWord(s, n, "right")) button = 2;
  else if (sameWord(s, n, "middle")) button = 4;
  else return false;
  return true;
}

bool parseHex(const char* s, size_t n, uint16_t& code) {
  // Length 3 to 6 means "0x" and one to four digits, so the value always fits 16 bits.
  if (n < 3 || n > 6 || s[0] != '0' || lower(s[1]) != 'x') return false;
  uint32_t v = 0;
  for (size_t i = 2; i < n; ++i) {
    char c = lower(s[i]);
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    // For "0x4B34" v runs 4, 75, 1203, 19252.
    v = v * 16 + static_cast<uint32_t>(d);
  }
  code = static_cast<uint16_t>(v);
  return true;
}

bool fail(char* error, size_t size, const char* reason) {
  if (size) std::snprintf(error, size, "%s", reason);
  return false;
}

// Largest coordinate a script may name; the runner clamps to the screen.
constexpr uint32_t MaxCoordinate = 9999;
// Also ten digits long (2147483647), so parseNumber's length cap does not cut the range short.
constexpr uint32_t MaxTicks = 0x7FFFFFFF;

bool parsePoint(Cursor& c, ScriptCommand& out) {
  const char* w = nullptr;
  size_t n = 0;
  uint32_t x = 0, y = 0;
  nextWord(c, w, n);
  if (!parseNumber(w, n, MaxCoordinate, x)) return false;
  nextWord(c, w, n);
  if (!parseNumber(w, n, MaxCoordinate, y)) return false;
  // Stored only once both numbers are good; a sign is no digit, so "-5" fails.
  out.x = static_cast<int>(x);
  out.y = static_cast<int>(y);
  return true;
}

}  // namespace

bool scriptKeyByName(const char* name, size_t n, uint16_t& code, uint8_t& shift) {
  // Must come first: a lone character means its own key, and "5" is the digit.
  if (n == 1) {
    code = biosKeyCodeOfChar(name[0]);
    shift = biosShiftOfChar(name[0]);
    return code != 0;
  }
  if (parseHex(name, n, code)) {
    shift = 0;
    return true;
  }
  // Alt+letter and Alt+digit.
  if (n == 5 && sameWord(name, 4, "alt+")) {
    char k = lower(name[4]);
    if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) {
      shift = ShiftAlt;
      // k is already lower case, so "Alt+X" and "alt+x" give the same code.
      code = biosKeyCode(k, ShiftAlt);
      return true;
    }
    return false;
  }
  for (const NamedKey& k : KeyNames) {
    if (!sameWord(name, n, k.name)) continue;
    code = biosKeyCode(k.key, k.shift);
    // ShiftNum helps choose the keypad code above but is not passed on as a held modifier.
    shift = static_cast<uint8_t>(k.shift & (ShiftLeft | ShiftCtrl | ShiftAlt));
    return true;
  }
  return false;
}

bool parseScriptLine(const char* line, size_t length, ScriptCommand& out,
                     char* error, size_t errorSize) {
  out = ScriptCommand{};
  if (length && line[length - 1] == '\r') --length;
  Cursor c{line, line + length};
  if (atEnd(c)) return true;   // blank or comment

  const char* w = nullptr;
  size_t n = 0;
  nextWord(c, w, n);
  // Kept apart because w is reused for the arguments, while down and up compare the command again
  // later.
  const char* cmd = w;
  size_t cmdLen = n;

  if (sameWord(cmd, cmdLen, "key")) {
    nextWord(c, w, n);
    if (n == 0) return fail(error, errorSize, "key needs a key name");
    if (!scriptKeyByName(w, n, out.key, out.keyShift))
      return fail(error, errorSize, "unknown key name");
    out.op = ScriptOp::Key;
  } else if (sameWord(cmd, cmdLen, "type")) {
    // The text runs to the end of the line, blanks and '#' included.
    const char* text = c.p < c.end ? c.p + 1 : c.p;
    // One blank separates the command from its text; further blanks are typed, so two blanks
    // before "a" send a blank and then "a".
    if (text >= c.end) return fail(error, errorSize, "type needs text");
    // Checked here because the runner pushes each character's code without testing it.
    for (const char* p = text; p < c.end; ++p)
      if (biosKeyCodeOfChar(*p) == 0) return fail(error, errorSize, "type: character without a key");
    out.op = ScriptOp::Type;
    out.text.assign(text, static_cast<size_t>(c.end - text));
    return true;
  } else if (sameWord(cmd, cmdLen, "mouse")) {
    if (!parsePoint(c, out)) return fail(error, errorSize, "mouse needs X Y");
    out.op = ScriptOp::Mouse;
  } else if (sameWord(cmd, cmdLen, "down") || sameWord(cmd, cmdLen, "up")) {
    nextWord(c, w, n);
    // A comment in place of the button: step back so atEnd finds the '#', and let the empty word
    // mean left.
    if (n && *w == '#') { c.p = w; n = 0; }
    if (!parseButton(w, n, out.button)) return fail(error, errorSize, "unknown button");
    out.op = sameWord(cmd, cmdLen, "down") ? ScriptOp::Down : ScriptOp::Up;
  } else if (sameWord(cmd, cmdLen, "click")) {
    if (!parsePoint(c, out)) return fail(error, errorSize, "click needs X Y");
    nextWord(c, w, n);
    if (n && *w == '#') { c.p = w; n = 0; }
    if (!parseButton(w, n, out.button)) return fail(error, errorSize, "unknown button");
    out.op = ScriptOp::Click;
  } else if (sameWord(cmd, cmdLen, "shift")) {
    nextWord(c, w, n);
    if (sameWord(w, n, "down")) out.op = ScriptOp::ShiftDown;
    else if (sameWord(w, n, "up")) out.op = ScriptOp::ShiftUp;
    else return fail(error, errorSize, "shift needs down or up");
  } else if (sameWord(cmd, cmdLen, "ticks")) {
    nextWord(c, w, n);
    if (!parseNumber(w, n, MaxTicks, out.count)) return fail(error, errorSize, "ticks needs a count");
    out.op = ScriptOp::Ticks;
  } else if (sameWord(cmd, cmdLen, "shot")) {
    // The file name is the rest of the line, so names may hold blanks; a '#' after
    // a blank still starts a comment, as on every other line.
    skipSpace(c);
    const char* end = c.p;
    while (end < c.end && !(*end == '#' && (end == c.p || isSpace(end[-1])))) ++end;
    while (end > c.p && isSpace(end[-1])) --end;
    // "a b.png #x" yields "a b.png", while "a#1.png" keeps its '#'.
    if (end == c.p) return fail(error, errorSize, "shot needs a file name");
    out.op = ScriptOp::Shot;
    out.text.assign(c.p, static_cast<size_t>(end - c.p));
    return true;
  } else {
    return fail(error, errorSize, "unknown command");
  }
  if (!atEnd(c)) {
    // op was already set by the branch, so the command is cleared to keep a rejected line from
    // looking usable.
    out = ScriptCommand{};
    return fail(error, errorSize, "unexpected text after the command");
  }
  return true;
}
