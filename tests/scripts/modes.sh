#!/usr/bin/env bash
# Switching video modes through the Video dialog as a user does: every mode the
# adapter offers can be reached, greyed rows are skipped, cancelling or choosing
# the current mode leaves the screen as it was, and Esc asks before quitting.
source "$(dirname "$0")/lib/common.sh" "$1"

# Runs a script (lines given as arguments) on an adapter; code in $rc.
# The adapter may carry a switch after a blank: "vga /C".
play() {
  local adapter="${1%% *}" switch=-
  [ "$1" != "$adapter" ] && switch="${1#* }"
  shift
  runLines "adapter=$adapter" "$switch" "$@"
}

downs() { local i; for ((i = 0; i < $1; i++)); do echo "key Down"; done; }

# --- each row of the dialog on a VGA, chosen from the top ---------------------
sizes=(320x200 640x200 320x200 640x200 640x350 640x480 320x200 320x200 640x200 640x350 640x480)
for row in $(seq 0 10); do
  mapfile -t moves < <(downs "$row")
  play vga "key Alt+V" "key Home" "${moves[@]}" "key Enter" "shot $work/mode$row.png" "key Esc" "key y"
  [ "$rc" = 0 ] || fail "VGA row $row: exit $rc ($(head -c 200 "$work/err"))"
  got=$(pngSize "$work/mode$row.png")
  [ "$got" = "${sizes[$row]}" ] || fail "VGA row $row: screen $got, expected ${sizes[$row]}"
done

# --- greyed rows are skipped -------------------------------------------------
# name adapter keys... expected size
check() {
  local name="$1" adapter="$2" expected="$3"; shift 3
  play "$adapter" "$@" "shot $work/check.png" "key Esc" "key y"
  [ "$rc" = 0 ] || fail "$name: exit $rc ($(head -c 200 "$work/err"))"
  local got; got=$(pngSize "$work/check.png")
  [ "$got" = "$expected" ] || fail "$name: screen $got, expected $expected"
}
check "EGA: Down from EGAHigh stays" ega 640x350 "key Alt+V" "key Down" "key Down" "key Enter"
check "EGA: End is EGAHigh" ega 640x350 "key Alt+V" "key Home" "key End" "key Enter"
check "EGA: Up from EGAHigh is EGAMed" ega 640x200 "key Alt+V" "key Up" "key Enter"
check "MCGA: Down from CGAHigh jumps to MCGAHigh" mcga 640x480 \
  "key Alt+V" "key Home" "key Down" "key Enter" "key Alt+V" "key Down" "key Enter"
check "MCGA: Down from MCGAHigh is MCGA256" mcga 320x200 "key Alt+V" "key Down" "key Enter"
check "CGA: End is CGAHigh" cga 640x200 "key Alt+V" "key Home" "key End" "key Enter"
check "VGA: Up on CGAMed stays" vga 320x200 "key Alt+V" "key Home" "key Up" "key Enter"
check "O chooses like Enter" vga 640x350 "key Alt+V" "key Up" "key o"
check "C cancels" vga 640x480 "key Alt+V" "key Home" "key c"

# --- the mouse: a second click on a row chooses it, greyed rows do nothing ---
# Rows are 23 pixels apart from y 96 in 640 x 480 and 10 apart from y 44 in the
# 320 x 200 modes (where the mouse driver works on a 640-pixel scale); in 640 x 480
# Ok spans x 187-246 and Cancel x 472-531, both y 397-425.
check "VGA: two clicks on CGAHigh" vga 640x200 "key Alt+V" "click 400 130" "click 400 130"
check "CGAMed: two clicks on VGAHigh" vga 640x480 "key Alt+V" "click 160 149" "click 160 149" \
  "key Alt+V" "key Home" "key Enter" "key Alt+V" "click 160 149" "click 160 149"
check "clicks on a greyed row change nothing" "vga,dcc=0B /V" 640x480 \
  "key Alt+V" "click 400 314" "click 400 314" "key Enter"
check "Cancel button" vga 640x480 "key Alt+V" "key Home" "click 500 410"
check "Ok button" vga 320x200 "key Alt+V" "key Home" "click 215 410"

# --- leaving the dialog without a change gives back the same screen ----------
for way in "key Esc" "key c" "key Enter"; do
  # The first round trip makes Video the current button, as it is after the second.
  play vga "key Alt+V" "key Esc" "shot $work/before.png" "key Alt+V" "$way" "shot $work/after.png" \
    "key Esc" "key y"
  [ "$rc" = 0 ] || fail "dialog left with '$way': exit $rc"
  cmp -s "$work/before.png" "$work/after.png" || fail "dialog left with '$way': screen changed"
done

# --- Esc asks before quitting; any answer but Yes goes on -----------------------
# (Esc makes Esc Exit the current button: the screen to compare with has it current.)
play vga "key Shift+Tab" "shot $work/before.png" "key Esc" "key n" "shot $work/after.png" "key Esc" "key Y"
[ "$rc" = 0 ] || fail "quit after No: exit $rc"
cmp -s "$work/before.png" "$work/after.png" || fail "quit refused: screen not restored"
# Esc in the question is its second button, No: the program waits on (the
# runner stops it with 250 when the script ends).
play vga "key Esc" "key Esc"
[ "$rc" = 250 ] || fail "Esc answered the quit question with Yes (exit $rc)"
play vga "key Tab" "key Tab" "key Tab" "key Tab" "key Tab" "key Enter" "key y"
[ "$rc" = 0 ] || fail "Enter on Esc Exit did not quit (exit $rc)"

finish "modes"
