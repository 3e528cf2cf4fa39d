#!/usr/bin/env bash
# The main buttons and sub-menus from the keyboard and the mouse: wrapping
# highlight, hotkeys of other buttons inside a menu, skipped separators and
# greyed items, the Clip menu without a picture, and quitting.
source "$(dirname "$0")/lib/common.sh" "$1"

# Runs a script (lines as arguments) on a VGA; the code in $rc.
# $switches, when set, are passed to the program.
play() { runLines "adapter=vga${machine:+,$machine}" "${switches:--}" "$@"; }

# Two ways to the same screen: each case is "name|keys one way|keys the other
# way|keys that close what is open afterwards".
cases=(
  "Up from Load goes to the last usable item|key Alt+F;key Up|key Alt+F;key Down;key Down|key Esc"
  "Alt-C inside the File menu opens Clip|key Alt+F;key Alt+C|key Alt+F;key Esc;key Tab;key Alt+C|key x"
  "a letter picks its item|key Alt+F;key c;key Esc;key Alt+F|key Alt+F;key Down;key Down;key Enter;key Esc;key Alt+F|key Esc"
  "Clip without a picture closes on the next key|key Alt+C;key x|key Tab;key Alt+C;key Esc|"
  "Shift-Tab on File wraps to Exit|key Shift+Tab|key Tab;key Tab;key Tab;key Tab;key Tab|"
  "Tab on Exit wraps to File|key Shift+Tab;key Tab|key Tab;key Shift+Tab|"
)
# With a mouse only (the main buttons of VGAHigh: File at x 13-63, y 107-135, Video
# at y 195-223, Esc Exit at y 327-355; the File menu's fifth row, Page Setup, at y 218-242).
mouseCases=(
  "a click on File opens it|click 40 120|key Alt+F|key Esc"
  "a click on Video from inside the File menu|key Alt+F;click 40 209|key Alt+V|key Esc"
  "a click on a menu row picks it|key Alt+F;click 130 230|key Alt+F;key p|key Esc;key Esc"
  "a click on Esc Exit asks and leaves Esc Exit current|click 40 340;key n|key Shift+Tab|"
)
for machine in "" "mouse=no"; do
  all=("${cases[@]}")
  [ -z "$machine" ] && all+=("${mouseCases[@]}")
  for c in "${all[@]}"; do
    IFS='|' read -r name one other closer <<<"$c"
    closing=()
    [ -n "$closer" ] && IFS=';' read -r -a closing <<<"$closer"
    IFS=';' read -r -a keysOne <<<"$one"
    IFS=';' read -r -a keysOther <<<"$other"
    play "${keysOne[@]}" "shot $work/one.png" "${closing[@]}" "${quit[@]}"
    [ "$rc" = 0 ] || fail "$name ($machine): exit $rc ($(head -c 200 "$work/err"))"
    play "${keysOther[@]}" "shot $work/other.png" "${closing[@]}" "${quit[@]}"
    [ "$rc" = 0 ] || fail "$name ($machine), other way: exit $rc ($(head -c 200 "$work/err"))"
    cmp -s "$work/one.png" "$work/other.png" || fail "$name ($machine): screens differ"
  done
done

# "/NOMOUSE": the mouse is there but the program does not use it.
machine=""
switches="/NOMOUSE"
play "shot $work/one.png" "click 40 120" "shot $work/other.png" "${quit[@]}"
[ "$rc" = 0 ] || fail "/NOMOUSE: exit $rc"
cmp -s "$work/one.png" "$work/other.png" || fail "/NOMOUSE: a click on File still opened it"
switches=""

# Quitting: Enter on Exit, F-keys and clicks on the buttons.
machine=""
play "key Shift+Tab" "key Enter" "key y"
[ "$rc" = 0 ] || fail "Enter on Exit: exit $rc"
play "key Y" 2>/dev/null
[ "$rc" = 250 ] || fail "a plain Y in the main menu quit (exit $rc)"
play "key F1" "key F9" "key Esc" "key n" "key Esc" "key Y"
[ "$rc" = 0 ] || fail "Help, About and a refused quit: exit $rc"

finish "modes_menus"
