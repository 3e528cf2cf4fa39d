// Text drawing: hotkey marks, tab stops, centring, coloured and bold text in the current font.
#pragma once
#include <string_view>

// Roles that the marked-text routines draw in: text and hotkey role. Every caller
// sets both just before drawing.
struct TextColours {
  int textRole = 0;
  int hotkeyRole = 0;
};
extern TextColours textColours;
inline void setTextColours(int textRole, int hotkeyRole) { textColours = TextColours{textRole, hotkeyRole}; }

// Each draws with (x, y) as the text's top-left corner and leaves the graphics
// position after the text.
// "~" toggles the roles; a tab moves to the next tab stop. Restores the drawing colour.
void drawTabbedText(int x, int y, std::string_view text);
// As drawTabbedText, starting past the width of character 128 unless the first
// character is a marker glyph (127 or above), which is drawn at x.
void drawListText(int x, int y, std::string_view text);
// The first "~" pair only, underlined one row under the text; no tabs.
void drawHotkeyText(int x, int y, std::string_view text);
// Every "~" pair alternates the roles; no underline, no tabs.
void drawMarkedText(int x, int y, std::string_view text);
// drawTabbedText in the given roles; a byte 3 centres the rest in helpTextWidth.
void drawColouredText(int x, int y, int textRole, int markRole, std::string_view text);
void centreMarkedText(int x1, int x2, int y, std::string_view text);
void centreHotkeyText(int x1, int x2, int y, std::string_view text);
void centreMarkedInWidth(int x, int w, int y, std::string_view text);
// Without "~", ending at xRight, drawn (dx + 1) x (dy + 1) times offset up and left, in the current colour.
void drawBoldText(int xRight, int y, int dx, int dy, std::string_view text);
// The same text with every "~" turned into the font's plain tilde glyph (16h), so
// names such as FLOORP~1 can go through the marked-text routines unchanged.
constexpr char PlainTilde = 0x16;
void plainTildes(char* text);

// Replaceable row text routine (drawTabbedText, drawListText or drawHotkeyText);
// each dialog sets it before drawing its rows.
using RowTextProc = void (*)(int x, int y, std::string_view text);
extern RowTextProc RowTextDrawer;
