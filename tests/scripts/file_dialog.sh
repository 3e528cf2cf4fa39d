#!/usr/bin/env bash
# The load and save dialog as a user meets it: the focus cycle, walking into a
# folder and cancelling, two clicks on a name, another drive, Esc in the name
# field, names the host cannot show as they are, and typed names cut to DOS names.
source "$(dirname "$0")/lib/common.sh" "$1"

makeFixtures
setup() {
  rm -rf "$work/c" "$work/d"
  mkdir -p "$work/c/SUB" "$work/d"
  cp "$work/fx/sixteen.pcx" "$work/c/SIXTEEN.PCX"
  cp "$work/fx/many.pcx" "$work/c/MANY.PCX"
  cp "$work/fx/mono.pcx" "$work/c/floorplan-long-name.pcx"
  cp "$work/fx/four_planes.pcx" "$work/c/SUB/INSIDE.PCX"
  cp "$work/fx/mono.pcx" "$work/d/ON_D.PCX"
}

# Runs a script (lines as arguments) in VGAHigh with drives C and D.
home="$work/c"
drives="C=$work/c;D=$work/d"
play() { runLines adapter=vga - "$@"; }
# Width x height of a written picture as netpbm reads it.
size() { pcxtoppm "$1" 2>/dev/null | pnmfile 2>/dev/null | grep -o '[0-9]* by [0-9]*'; }
# Save As under a typed name: the field starts with the picture's name.
saveAs=("key Alt+F" "key s" "key Tab" "key End" "key Backspace" "key Backspace" "key Backspace" "key Backspace"
        "key Backspace" "key Backspace" "key Backspace" "key Backspace")
# After Save As the File menu is still open.
saved=("key Enter" "key Esc" "key Esc" "key y")

# Load mode: Tab goes drive row, list, Load, Cancel (the name field is skipped);
# Enter on Load loads the first picture of the list (FLOORP~1, the long host name).
setup
play "key Alt+F" "key Enter" "key Tab" "key Tab" "key Enter" "${saveAs[@]}" "type ALIAS" "${saved[@]}"
[ "$rc" = 0 ] || fail "focus cycle: exit $rc ($(head -c 200 "$work/err"))"
[ "$(size "$work/c/ALIAS.PCX")" = "101 by 37" ] || fail "Tab, Tab, Enter did not load the first picture (FLOORP~1)"

# Tab all the way round comes back to the drive row: Enter there lists the drive
# again and the dialog stays open; Esc then cancels. The list's thumb is first
# placed by the loop, after the first event (an "x", which does nothing else).
setup
play "key Alt+F" "key Enter" "shot $work/opened.png" "key x" "shot $work/start.png" "key Tab" "key Tab" "key Tab" \
  "key Tab" "shot $work/round.png" "key Enter" "shot $work/relisted.png" "key Esc" "key Esc" "key Esc" "key y"
[ "$rc" = 0 ] || fail "Tab round: exit $rc ($(head -c 200 "$work/err"))"
same opened start && fail "the list's thumb is not placed after the first event"
same start round || fail "four Tabs in load mode do not come back to the drive row"
same start relisted || fail "Enter on the drive row changed the dialog"

# Walking into a folder changes the current directory for good, even when the
# dialog is then cancelled: the next dialog lists the folder, and saving writes there.
setup
play "key Alt+F" "key Enter" "key Tab" "key Up" "key Enter" "key c" \
  "key Alt+F" "key Enter" "key Tab" "key Enter" "${saveAs[@]}" "type INSUB" "${saved[@]}"
[ "$rc" = 0 ] || fail "cancel in a folder: exit $rc ($(head -c 200 "$work/err"))"
[ "$(size "$work/c/SUB/INSUB.PCX")" = "70 by 21" ] || fail "after Cancel in SUB the next load and save did not happen in SUB"

# Two clicks on a name: the first selects it, the second acts as Enter (then
# "o" continues past the colour warning of the 200-colour picture).
# In VGAHigh the items C:, SUB, FLOORP~1, MANY stand 22 pixels apart from y 154;
# MANY is at y 220-241.
setup
play "key Alt+F" "key Enter" "click 170 230" "click 170 230" "key o" "${saveAs[@]}" "type CLICKED" "${saved[@]}"
[ "$rc" = 0 ] || fail "two clicks: exit $rc ($(head -c 200 "$work/err"))"
[ "$(size "$work/c/CLICKED.PCX")" = "50 by 30" ] || fail "two clicks on MANY did not load it"

# Alt and a letter in the list jump to the first picture from that letter on.
setup
play "key Alt+F" "key Enter" "key Tab" "key Alt+M" "key Enter" "key o" "${saveAs[@]}" "type JUMPED" "${saved[@]}"
[ "$rc" = 0 ] || fail "Alt+M: exit $rc ($(head -c 200 "$work/err"))"
[ "$(size "$work/c/JUMPED.PCX")" = "50 by 30" ] || fail "Alt+M in the list did not select MANY"

# Another drive: Right and Enter list D:, whose picture then loads and saves there.
setup
play "key Alt+F" "key Enter" "key Right" "key Enter" "key Tab" "key Enter" "${saveAs[@]}" "type FROMD" "${saved[@]}"
[ "$rc" = 0 ] || fail "drive D: exit $rc ($(head -c 200 "$work/err"))"
[ "$(size "$work/d/FROMD.PCX")" = "101 by 37" ] || fail "the picture of drive D was not loaded and saved on D"

# Esc in the name field moves on to the list as Tab does; it does not close the dialog.
setup
play "key Alt+F" "key Enter" "key Tab" "key Enter" "key Alt+F" "key s" "key Tab" "key Esc" "shot $work/esc.png" \
  "key Esc" "key Esc" "key Esc" "key y"
[ "$rc" = 0 ] || fail "Esc in the field: exit $rc ($(head -c 200 "$work/err"))"
play "key Alt+F" "key Enter" "key Tab" "key Enter" "key Alt+F" "key s" "key Tab" "key Tab" "shot $work/tab.png" \
  "key Esc" "key Esc" "key Esc" "key y"
same esc tab || fail "Esc in the name field did not act as Tab"

# Save with an empty name while a folder is selected keeps the dialog open: a
# folder sign never becomes a name.
setup
# (The folder is chosen first: leaving the field for the list takes the selected file's name.)
clear=("key End")
for ((i = 0; i < 8; i++)); do clear+=("key Backspace"); done
play "key Alt+F" "key Enter" "key Tab" "key Enter" "key Alt+F" "key s" "key Tab" "key Tab" "key Home" \
  "key Tab" "key Tab" "key Tab" "key Tab" "${clear[@]}" "key Tab" "key Tab" "shot $work/onsave.png" \
  "key Enter" "shot $work/stayed.png" "key Esc" "key Esc" "key Esc" "key y"
[ "$rc" = 0 ] || fail "empty name on a folder: exit $rc ($(head -c 200 "$work/err"))"
same onsave stayed || fail "Save with an empty name on a folder item did not keep the dialog as it was"
[ "$(ls "$work/c" | wc -l)" = 4 ] || fail "Save with an empty name on a folder wrote something: $(ls "$work/c" | tr '\n' ' ')"

# A typed name longer than a DOS name is cut to 8 characters and the extension to 3.
setup
play "key Alt+F" "key Enter" "key Tab" "key Enter" "${saveAs[@]}" "type ABCDEFGHIJ" "${saved[@]}"
[ "$rc" = 0 ] || fail "long name: exit $rc ($(head -c 200 "$work/err"))"
[ -f "$work/c/ABCDEFGH.PCX" ] || fail "ABCDEFGHIJ was not saved as ABCDEFGH.PCX ($(ls "$work/c" | tr '\n' ' '))"

# A short list never scrolls: after PgDn, Down, End and PgUp the list shows as before.
setup
rm -f "$work/c/"*.PCX "$work/c/"*.pcx
cp "$work/fx/mono.pcx" "$work/c/ONLY.PCX"
play "key Alt+F" "key Enter" "key Tab" "shot $work/short1.png" "key PgDn" "key PgDn" "key Down" "key End" \
  "shot $work/short2.png" "key PgUp" "key Home" "key Up" "key End" "shot $work/short3.png" "key Esc" "key Esc" "key Esc" "key y"
[ "$rc" = 0 ] || fail "short list: exit $rc ($(head -c 200 "$work/err"))"
same short1 short2 && same short1 short3 || fail "keys scrolled a list shorter than its box"

# The button held on the list's down arrow scrolls on, as Down pressed again and
# again does (in VGAHigh the list's bar spans x 263-283, its down arrow y 405-425).
setup
for i in $(seq 10 29); do cp "$work/fx/mono.pcx" "$work/c/F$i.PCX"; done
downs=()
for ((i = 1; i <= 12; i++)); do downs+=("key Down" "shot $work/down$i.png"); done
play "key Alt+F" "key Enter" "key x" "mouse 273 415" "down" "ticks 20" "up" "shot $work/held.png" "key Esc" \
  "key Esc" "key Esc" "key y"
[ "$rc" = 0 ] || fail "held list arrow: exit $rc ($(head -c 200 "$work/err"))"
play "key Alt+F" "key Enter" "key x" "${downs[@]}" "key Esc" "key Esc" "key Esc" "key y"
[ "$rc" = 0 ] || fail "Downs in the list: exit $rc ($(head -c 200 "$work/err"))"
steps=none
for ((i = 1; i <= 12; i++)); do same held "down$i" && { steps=$i; break; }; done
{ [ "$steps" != none ] && [ "$steps" -ge 2 ]; } || fail "a held arrow of the list moved it $steps steps, not on and on"

finish "file dialog"
