#!/usr/bin/env bash
# A loaded picture as the user sees it in each mode family: scrolling by key and
# by scroll-bar click, the full-screen view and back, Esc in a sub-menu, and a
# mode change that frees the picture while choosing the current mode keeps it.
source "$(dirname "$0")/lib/common.sh" "$1"

mkdir -p "$work/pics"
convert -size 800x600 gradient:red-blue -fill yellow -draw "circle 400,300 400,100" \
  -fill white -draw "rectangle 0,0 50,50" -type palette -colors 256 "PCX:$work/pics/BIG.PCX" ||
  { echo "cannot make the picture"; exit 1; }

# Runs a script (lines after the adapter and switch) with the picture directory as drive C.
home="$work/pics"
play() {
  local adapter="$1" switch="$2"; shift 2
  runLines "adapter=$adapter" "$switch" "$@"
}

# File, Load, the list, Load button, and Continue past the colour warning (the
# "o" does nothing when no warning comes).
# F10 twice first: the reference screen is then wholly drawn by the main loop.
load=("key Alt+F" "key Enter" "key Tab" "key Tab" "key Enter" "key o" "key F10" "key F10")

for mode in "vga -" "ega -" "ega /EL" "vga /C" "cga -" "mcga -" "mcga /MC" "vga /EL"; do
  read -r adapter switch <<<"$mode"
  play "$adapter" "$switch" "${load[@]}" "shot $work/loaded.png" "key F10" "shot $work/full.png" "key F10" \
    "shot $work/back.png" "key PgDn" "key Right" "shot $work/moved.png" "key PgUp" "key Left" \
    "shot $work/returned.png" "${quit[@]}"
  [ "$rc" = 0 ] || { fail "$mode: exit $rc ($(head -c 200 "$work/err"))"; continue; }
  differ loaded full || fail "$mode: the full-screen view looks like the main screen"
  same loaded back || fail "$mode: the main screen differs after the full-screen view"
  differ loaded moved || fail "$mode: PgDn and Right did not scroll"
  same loaded returned || fail "$mode: PgUp and Left did not scroll back"
done

# A click on the vertical bar's down arrow scrolls as the Down key does.
play vga - "${load[@]}" "key Down" "shot $work/bykey.png" "key Up" "click 620 399" "shot $work/byclick.png" "${quit[@]}"
[ "$rc" = 0 ] || fail "arrow click: exit $rc"
same bykey byclick || fail "a click on the down arrow differs from the Down key"

# The button held on the down arrow for 20 ticks scrolls on (the release wait
# gives up after about three ticks): as many Ups as it scrolled bring the first
# screen back, and that is more than one. (The runner's clock also moves while the
# program polls, so the count is not exactly 20 div 3.)
ups=()
for ((i = 1; i <= 12; i++)); do ups+=("key Up" "shot $work/up$i.png"); done
play vga - "${load[@]}" "shot $work/first.png" "mouse 620 399" "down" "ticks 20" "up" "shot $work/held.png" \
  "${ups[@]}" "${quit[@]}"
[ "$rc" = 0 ] || fail "held arrow: exit $rc"
steps=none
for ((i = 1; i <= 12; i++)); do same first "up$i" && { steps=$i; break; }; done
same first held && fail "a held down arrow did not scroll"
{ [ "$steps" != none ] && [ "$steps" -ge 2 ]; } || fail "a held down arrow scrolled $steps steps in 20 ticks, not on and on"

# In the full-screen view the mouse pans and the right button alone leaves.
play vga - "${load[@]}" "shot $work/main.png" "key F10" "shot $work/top.png" "mouse 639 479" \
  "shot $work/panned.png" "down right" "up right" "shot $work/left.png" "${quit[@]}"
[ "$rc" = 0 ] || fail "full-screen mouse: exit $rc"
differ top panned || fail "moving the mouse did not pan the full-screen view"
same main left || fail "the right button did not bring back the same main screen"

# Save As writes the whole picture under the new name, which the title bar takes.
play vga - "${load[@]}" "key Alt+F" "key s" "key Tab" "key End" "key Backspace" "key Backspace" \
  "key Backspace" "type COPY" "key Enter" "key Esc" "shot $work/saved.png" "${quit[@]}"
[ "$rc" = 0 ] || fail "Save As: exit $rc ($(head -c 200 "$work/err"))"
if [ -f "$work/pics/COPY.PCX" ]; then
  size=$(pcxtoppm "$work/pics/COPY.PCX" 2>/dev/null | pnmfile 2>/dev/null | grep -o '[0-9]* by [0-9]*')
  [ "$size" = "800 by 600" ] || fail "Save As: the copy reads back as '$size'"
  play vga - "${load[@]}" "shot $work/original.png" "${quit[@]}"
  differ saved original || fail "Save As: the title bar still names the old file"
  rm -f "$work/pics/COPY.PCX"
else
  fail "Save As: no COPY.PCX written"
fi

# Esc in a sub-menu only closes it. Without a picture the first close puts both
# thumbs at their start (in VGAHigh the vertical one at 614,59, the horizontal one
# at 114,413); each later one gives back the same screen.
play vga - "shot $work/start.png" "key Alt+F" "key Esc" "shot $work/first.png" "key Alt+F" "key Esc" \
  "shot $work/closed.png" "${quit[@]}"
[ "$rc" = 0 ] || fail "Esc in the File menu: exit $rc (it must not ask to quit)"
same first closed || fail "the screen differs after closing the File menu with Esc"
for at in "614 59" "114 413"; do
  [ "$(python3 "$src/tests/scripts/lib/pictures.py" pixel "$work/start.png" $at)" != "255 255 255" ] ||
    fail "a thumb at $at before any sub-menu closed"
  [ "$(python3 "$src/tests/scripts/lib/pictures.py" pixel "$work/first.png" $at)" = "255 255 255" ] ||
    fail "no thumb at its start ($at) after the File menu closed without a picture"
done

# Choosing the current mode keeps the picture; another mode frees it.
play vga - "${load[@]}" "key Alt+V" "key Esc" "shot $work/kept0.png" "key Alt+V" "key Enter" "shot $work/kept.png" \
  "key Alt+V" "key Home" "key Enter" "key Alt+V" "key End" "key Enter" "shot $work/freed.png" "${quit[@]}"
[ "$rc" = 0 ] || fail "mode change: exit $rc"
play vga - "key Alt+V" "key Home" "key Enter" "key Alt+V" "key End" "key Enter" "shot $work/empty.png" "${quit[@]}"
same kept0 kept || fail "choosing the current mode changed the screen"
same freed empty || fail "after a mode change the picture is still shown"

finish "modes_pictures"
