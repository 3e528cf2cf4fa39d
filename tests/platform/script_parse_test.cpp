// Parsing of test-script lines: every command, every key name and the errors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host/script_parse.h"
#include "platform/keyboard/keyboard.h"

namespace {

// Feeds single script lines and key names to the parser and compares the resulting command, key
// code or error text with tables of expected values. Line tests go through one helper, which
// passes the text with its length and can hand back the reason for a refusal; key names go
// straight to scriptKeyByName. A line has three outcomes: a command, success with ScriptOp::None
// for blank and comment lines, or failure with a reason and also ScriptOp::None.
bool parse(const std::string& line, ScriptCommand& out, std::string* error = nullptr) {
  char reason[128] = {};
  bool ok = parseScriptLine(line.data(), line.size(), out, reason, sizeof reason);
  if (error) *error = reason;
  return ok;
}

TEST(ScriptKeyNames, EveryNameGivesItsBiosCode) {
  struct Case { const char* name; uint16_t code; uint8_t shift; };
  // The high byte is the scan code and the low byte the character: Enter is 0x1C with 0x0D. Keys
  // without a character have 0 there, which separates Left, 0x4B00, from Kp4, 0x4B34. Key names
  // ignore case, but a single character keeps it, so "Y" brings ShiftLeft and "a" does not. A
  // hexadecimal code is taken as it stands, with no shift.
  const Case cases[] = {
      {"Esc", 0x011B, 0}, {"Enter", 0x1C0D, 0}, {"Tab", 0x0F09, 0},
      {"Shift+Tab", 0x0F00, ShiftLeft}, {"Backspace", 0x0E08, 0}, {"Space", 0x3920, 0},
      {"F1", 0x3B00, 0}, {"F2", 0x3C00, 0}, {"F3", 0x3D00, 0}, {"F4", 0x3E00, 0},
      {"F5", 0x3F00, 0}, {"F6", 0x4000, 0}, {"F7", 0x4100, 0}, {"F8", 0x4200, 0},
      {"F9", 0x4300, 0}, {"F10", 0x4400, 0},
      {"Up", 0x4800, 0}, {"Down", 0x5000, 0}, {"Left", 0x4B00, 0}, {"Right", 0x4D00, 0},
      {"Home", 0x4700, 0}, {"End", 0x4F00, 0}, {"PgUp", 0x4900, 0}, {"PgDn", 0x5100, 0},
      {"Insert", 0x5200, 0}, {"Delete", 0x5300, 0},
      {"Ctrl+Left", 0x7300, ShiftCtrl}, {"Ctrl+Right", 0x7400, ShiftCtrl},
      {"Ctrl+PgUp", 0x8400, ShiftCtrl}, {"Ctrl+PgDn", 0x7600, ShiftCtrl},
      {"Alt+A", 0x1E00, ShiftAlt}, {"Alt+F", 0x2100, ShiftAlt}, {"Alt+M", 0x3200, ShiftAlt},
      {"Alt+Z", 0x2C00, ShiftAlt}, {"alt+c", 0x2E00, ShiftAlt},
      {"Alt+0", 0x8100, ShiftAlt}, {"Alt+1", 0x7800, ShiftAlt}, {"Alt+9", 0x8000, ShiftAlt},
      {"Kp2", 0x5032, 0}, {"Kp4", 0x4B34, 0}, {"Kp6", 0x4D36, 0}, {"Kp8", 0x4838, 0},
      {"ESC", 0x011B, 0}, {"pgdn", 0x5100, 0}, {"CTRL+LEFT", 0x7300, ShiftCtrl},
      {"a", 0x1E61, 0}, {"Y", 0x1559, ShiftLeft}, {"7", 0x0837, 0}, {"#", 0x0423, ShiftLeft},
      {"0x4B34", 0x4B34, 0}, {"0X1", 0x0001, 0}, {"0xffff", 0xFFFF, 0},
  };
  for (const Case& c : cases) {
    uint16_t code = 0;
    // No row expects 0xFF, so a lookup that forgets to write the shift fails even where 0 is
    // expected.
    uint8_t shift = 0xFF;
    ASSERT_TRUE(scriptKeyByName(c.name, std::strlen(c.name), code, shift)) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(shift, c.shift) << c.name;
  }
  // Several of these sit just past an accepted form: "0x" has no digits, "0x12345" has one more
  // than a 16-bit code can hold, and "Alt+!" names a character outside the letters and digits
  // tried above.
  const char* unknown[] = {"F11", "Alt+", "Alt+!", "0x", "0x12345", "0xG1", "Kp5", "Escape", ""};
  for (const char* name : unknown) {
    uint16_t code = 0;
    uint8_t shift = 0;
    EXPECT_FALSE(scriptKeyByName(name, std::strlen(name), code, shift)) << name;
  }
}

TEST(ScriptLines, EachCommandWithItsArguments) {
  ScriptCommand c;
  ASSERT_TRUE(parse("key Enter", c));
  EXPECT_EQ(c.op, ScriptOp::Key);
  EXPECT_EQ(c.key, 0x1C0D);

  // Command and key names ignore case, runs of blanks count as one separator, and a # after the
  // argument starts a comment.
  ASSERT_TRUE(parse("  KEY   Alt+F   # open the menu", c));
  EXPECT_EQ(c.op, ScriptOp::Key);
  EXPECT_EQ(c.key, 0x2100);

  ASSERT_TRUE(parse("key #", c));   // a character, not a comment
  EXPECT_EQ(c.key, 0x0423);

  // type takes the rest of the line untouched, so neither the # nor the trailing blank is cut off,
  // unlike in the other commands.
  ASSERT_TRUE(parse("type Hello, world #1 ", c));
  EXPECT_EQ(c.op, ScriptOp::Type);
  EXPECT_EQ(c.text, "Hello, world #1 ");

  ASSERT_TRUE(parse("type  x", c));   // one separator; the second blank is typed
  EXPECT_EQ(c.text, " x");

  ASSERT_TRUE(parse("mouse 319 199", c));
  EXPECT_EQ(c.op, ScriptOp::Mouse);
  EXPECT_EQ(c.x, 319);
  EXPECT_EQ(c.y, 199);

  struct ButtonCase { const char* line; ScriptOp op; uint16_t button; };
  // Without a name the button is the left one, and the values are the driver's bits 1, 2 and 4.
  // Because c is reused, "UP" must set the button back to 1 after "up middle" left 4 in it.
  const ButtonCase buttons[] = {
      {"down", ScriptOp::Down, 1}, {"down left", ScriptOp::Down, 1},
      {"down right", ScriptOp::Down, 2}, {"up middle", ScriptOp::Up, 4},
      {"UP", ScriptOp::Up, 1}, {"down # held", ScriptOp::Down, 1},
  };
  for (const ButtonCase& b : buttons) {
    ASSERT_TRUE(parse(b.line, c)) << b.line;
    EXPECT_EQ(c.op, b.op) << b.line;
    EXPECT_EQ(c.button, b.button) << b.line;
  }

  ASSERT_TRUE(parse("click 10 20", c));
  EXPECT_EQ(c.op, ScriptOp::Click);
  EXPECT_EQ(c.x, 10);
  EXPECT_EQ(c.y, 20);
  EXPECT_EQ(c.button, 1);
  ASSERT_TRUE(parse("click 1 2 right", c));
  EXPECT_EQ(c.button, 2);

  ASSERT_TRUE(parse("shift down", c));
  EXPECT_EQ(c.op, ScriptOp::ShiftDown);
  ASSERT_TRUE(parse("shift up", c));
  EXPECT_EQ(c.op, ScriptOp::ShiftUp);

  // The largest count accepted, 2^31 - 1; one more is refused in the table of malformed lines.
  ASSERT_TRUE(parse("ticks 2147483647", c));
  EXPECT_EQ(c.op, ScriptOp::Ticks);
  EXPECT_EQ(c.count, 2147483647u);

  struct ShotCase { const char* line; const char* file; };
  // Blanks inside a file name stay, while trailing blanks and the carriage return of a CRLF line
  // go. A # opens a comment only after a blank, which is why "take#2.png" survives whole.
  const ShotCase shots[] = {
      {"shot out/main screen.png  \r", "out/main screen.png"},
      {"shot main.png   # the main screen", "main.png"},
      {"shot take#2.png", "take#2.png"},
  };
  for (const ShotCase& s : shots) {
    ASSERT_TRUE(parse(s.line, c)) << s.line;
    EXPECT_EQ(c.op, ScriptOp::Shot) << s.line;
    EXPECT_EQ(c.text, s.file) << s.line;
  }
}

TEST(ScriptLines, BlankAndCommentLinesAreNoCommands) {
  const char* lines[] = {"", "   ", "\t", "# a comment", "   # indented", "\r"};
  for (const char* l : lines) {
    ScriptCommand c;
    // Starting from Key shows that the parser itself writes None, rather than leaving op as it
    // found it.
    c.op = ScriptOp::Key;
    ASSERT_TRUE(parse(l, c)) << l;
    EXPECT_EQ(c.op, ScriptOp::None) << l;
  }
}

TEST(ScriptLines, MalformedLinesAreRefusedWithAReason) {
  struct Case { const char* line; const char* reason; };
  // Numbers must be plain digits within range: a sign, a trailing letter or a coordinate of 10000
  // is refused. The count 99999999999 would wrap to 1215752191 in 32 bits and pass as valid, so
  // overflow has to be caught while reading. In "shot # no name" the # follows a blank, so the
  // comment swallows everything and no name remains.
  const Case cases[] = {
      {"press Enter", "unknown command"},
      {"key", "key needs a key name"},
      {"key Enterr", "unknown key name"},
      {"key Enter Esc", "unexpected text after the command"},
      {"type", "type needs text"},
      {"type caf\xc3\xa9", "type: character without a key"},
      {"type a\tb", "type: character without a key"},
      {"mouse 10", "mouse needs X Y"},
      {"mouse -1 5", "mouse needs X Y"},
      {"mouse 10 20 30", "unexpected text after the command"},
      {"mouse 1x 2", "mouse needs X Y"},
      {"mouse 10000 0", "mouse needs X Y"},
      {"down both", "unknown button"},
      {"click 1 2 wheel", "unknown button"},
      {"click 1", "click needs X Y"},
      {"shift", "shift needs down or up"},
      {"shift left", "shift needs down or up"},
      {"ticks", "ticks needs a count"},
      {"ticks -3", "ticks needs a count"},
      {"ticks 2147483648", "ticks needs a count"},
      {"ticks 99999999999", "ticks needs a count"},
      {"shot", "shot needs a file name"},
      {"shot   ", "shot needs a file name"},
      {"shot # no name", "shot needs a file name"},
  };
  for (const Case& c : cases) {
    ScriptCommand cmd;
    std::string reason;
    EXPECT_FALSE(parse(c.line, cmd, &reason)) << c.line;
    EXPECT_EQ(reason, c.reason) << c.line;
    // A refused line leaves the same op as a blank one, so the return value is what tells the two
    // apart.
    EXPECT_EQ(cmd.op, ScriptOp::None) << c.line;
  }
}

}  // namespace
