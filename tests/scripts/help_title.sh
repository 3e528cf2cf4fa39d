#!/usr/bin/env bash
# The title screen and the help and about boxes as a user meets them: both
# title steps in every resolution class with and without a mouse, keys and
# clicks that end a step without being passed on, the help's way back to the
# menu, F9 inside the help, a click on Exit, and printing the help on LPT1.
source "$(dirname "$0")/lib/common.sh" "$1"

play() { runLines "$@"; }
keep() { [ -n "${VANTOLY_SHOT_DIR:-}" ] && cp "$work/$1.png" "$VANTOLY_SHOT_DIR/$2.png"; return 0; }
sameIn() {  # sameIn A B x1 y1 x2 y2: the rectangle is equal in both shots
  [ "$(python3 "$src/tests/scripts/lib/pictures.py" same "$work/$1.png" "$work/$2.png" "$3" "$4" "$5" "$6")" = yes ]
}

# name | switch | width height
classes=(
  "320x200|/C|320 200"
  "320x200x256|/MC|320 200"
  "640x200|/EM|640 200"
  "640x200x2|/M|640 200"
  "640x350|/E|640 350"
  "640x480|/V|640 480"
)
allTitleKeys=("${titleKeys[@]}")
for row in "${classes[@]}"; do
  IFS='|' read -r name switch size <<<"$row"
  read -r w h <<<"$size"
  machine=adapter=vga
  [ "$switch" = /M ] && machine=adapter=ega
  for mouse in yes no; do
    titleKeys=()
    play "$machine,mouse=$mouse" "$switch" "shot $work/t1-$mouse.png" "key Space" "shot $work/t2-$mouse.png" \
      "key Space" "shot $work/main.png" "key F1" "shot $work/help-$mouse.png" "key F9" \
      "shot $work/about-$mouse.png" "key Esc" "shot $work/back.png" "${quit[@]}"
    titleKeys=("${allTitleKeys[@]}")
    [ "$rc" = 0 ] || { fail "$name, mouse=$mouse: exit $rc ($(head -c 200 "$work/err"))"; continue; }
    same t1-$mouse t2-$mouse && fail "$name, mouse=$mouse: the first key did not end the logo step"
    same t2-$mouse main && fail "$name, mouse=$mouse: the second key did not end the notice step"
    same help-$mouse main && fail "$name, mouse=$mouse: F1 showed no help"
    same about-$mouse help-$mouse && fail "$name, mouse=$mouse: F9 in the help showed no about box"
    # The work area is as it was (the lit button and its hint are About's now).
    sameIn back main $((w * 3 / 10)) 0 $((w - 1)) $((h * 3 / 4)) ||
      fail "$name, mouse=$mouse: the work area is not as before after help and about"
    for shot in t1 t2 help about; do keep "$shot-$mouse" "$shot-$name-mouse-$mouse"; done
  done
  # Only the prompt on the message line tells the two apart.
  same t1-yes t1-no && fail "$name: the prompt is the same with and without a mouse"
  sameIn t1-yes t1-no 0 0 $((w - 1)) $((h * 3 / 4)) || fail "$name: the logo step differs above the message line"
  sameIn t2-yes t2-no 0 0 $((w - 1)) $((h * 3 / 4)) || fail "$name: the notice step differs with and without a mouse"
done

# A right click ends a title step as a key does; the keys that end the steps
# do nothing else (F1 would open the help, Esc ask to quit).
titleKeys=()
play adapter=vga /V "key Space" "key Space" "shot $work/main.png" "${quit[@]}"
play adapter=vga /V "click 300 200 right" "key F1" "shot $work/keys.png" "${quit[@]}"
[ "$rc" = 0 ] || fail "right click and F1 on the title: exit $rc"
same keys main || fail "a right click or F1 on the title screen was passed on"
play adapter=vga /V "key Esc" "key Esc" "shot $work/keys.png" "${quit[@]}"
same keys main || fail "Esc on the title screen was passed on"
titleKeys=("${allTitleKeys[@]}")

# Esc in the help goes back without the quit question; a click on Exit asks it
# (Esc Exit spans x 13-63, y 327-355 in VGAHigh).
play adapter=vga /V "key F1" "key Esc" "shot $work/esc.png" "${quit[@]}"
[ "$rc" = 0 ] && sameIn esc main 192 0 639 360 || fail "Esc in the help did not go straight back to the menu"
play adapter=vga /V "key F1" "click 40 340" "key y"
[ "$rc" = 0 ] || fail "a click on Exit in the help did not ask to quit (exit $rc)"
play adapter=vga /V "key F9" "shot $work/about.png" "key Esc" "key F1" "key F9" "shot $work/about2.png" "key Esc" "${quit[@]}"
same about about2 || fail "the about box from the help differs from the one from the menu"

# F5 prints the help on LPT1; the printer runs between the script's lines.
fillers=()
for ((i = 0; i < 1200; i++)); do fillers+=("ticks 1"); done
export VANTOLY_LPT1="$work/lpt1.prn"
play adapter=vga /V "key F1" "key F5" "key o" "${fillers[@]}" "key Esc" "${quit[@]}"
unset VANTOLY_LPT1
[ "$rc" = 0 ] || fail "printing the help: exit $rc"
verdict=$(python3 - "$work/lpt1.prn" <<'PY'
import os, sys
data = open(sys.argv[1], 'rb').read() if os.path.exists(sys.argv[1]) else b''
problems = []
if not data.startswith(b'        \r\n' * 6 + b' ' * 33 + b'PCX Vantolyr\r\n'): problems.append('no page header first')
if b' ' * 23 + b"P C X   'V A N T O L Y   H E L P\r\n" not in data: problems.append('title not centred')
# 265 lines: five full pages of 51 and a last one of 10.
if data.count(b'\x0c') != 6: problems.append(f'{data.count(bytes([12]))} form feeds, expected 6')
if not data.endswith(b'-- E N D --\r\n        \x0c\r\n'): problems.append('no last line and form feed at the end')
print('; '.join(problems))
PY
)
[ -z "$verdict" ] || fail "printed help: $verdict"

finish "help and title"
