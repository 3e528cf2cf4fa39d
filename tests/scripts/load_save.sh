#!/usr/bin/env bash
# Loading and saving as a user meets them: a refused file leaves the picture
# and its name as they were, Cancel on the colour warning loads nothing, saving
# under the picture's own name asks first, and saved copies read back the same
# in other programs, in each mode family.
source "$(dirname "$0")/lib/common.sh" "$1"

makeFixtures
setup() {
  rm -rf "$work/c"
  mkdir -p "$work/c"
  cp "$work/fx/sixteen.pcx" "$work/c/SIXTEEN.PCX"
  cp "$work/fx/many.pcx" "$work/c/MANY.PCX"
  cp "$work/fx/mono.pcx" "$work/c/MONO.PCX"
  # A file whose maker byte is wrong.
  { printf '\x0b'; tail -c +2 "$work/fx/sixteen.pcx"; } >"$work/c/BROKEN.PCX"
}
# Runs a script (lines after the adapter and switch) with drive C as $work/c.
home="$work/c"
play() {
  local adapter="$1" switch="$2"; shift 2
  runLines "adapter=$adapter" "$switch" "$@"
}
# The same above the message line (the work area, the title bar and the buttons);
# a shot that cannot be read is like no other.
sameAbove() {
  convert "$work/$1.png" -crop 640x428+0+0 "rgb:$work/first.rgb" 2>/dev/null &&
    convert "$work/$2.png" -crop 640x428+0+0 "rgb:$work/second.rgb" 2>/dev/null &&
    [ -s "$work/first.rgb" ] && cmp -s "$work/first.rgb" "$work/second.rgb"
}
# The list of C: holds C:, then BROKEN, MANY, MONO, SIXTEEN; the dialog starts on
# the picture of the current name, else on the first one.
pick() {   # load dialog, list, n times Down, Enter
  local steps=("key Alt+F" "key Enter" "key Tab")
  for ((i = 0; i < $1; i++)); do steps+=("key Down"); done
  printf '%s\n' "${steps[@]}" "key Enter"
}
mapfile -t loadSixteen < <(pick 3)
mapfile -t loadBroken < <(printf '%s\n' "key Alt+F" "key Enter" "key Tab" "key Home" "key Down" "key Enter")
mapfile -t loadMany < <(printf '%s\n' "key Alt+F" "key Enter" "key Tab" "key Home" "key Down" "key Down" "key Enter")

# A refused file: "not a proper PCX file", then the old picture and name stay.
setup
play vga - "${loadSixteen[@]}" "shot $work/before.png" "${loadBroken[@]}" "shot $work/box.png" "key o" "key Esc" \
  "shot $work/after.png" "${quit[@]}"
[ "$rc" = 0 ] || fail "refused file: exit $rc ($(head -c 200 "$work/err"))"
differ before box || fail "no message for a file that is not a PCX file"
same before after || fail "the refused file changed the screen (picture or title)"

# Cancel on the colour warning loads nothing (the screen to compare with has had
# the File menu closed once, which puts the scroll bars' thumbs at their start).
setup
play vga - "key Alt+F" "key Esc" "shot $work/empty.png" "${loadMany[@]}" "key c" "key Esc" "shot $work/cancelled.png" "${quit[@]}"
[ "$rc" = 0 ] || fail "colour warning: exit $rc ($(head -c 200 "$work/err"))"
sameAbove empty cancelled || fail "Cancel on the colour warning left something on the screen"

# Saving under the picture's own name asks to replace it; Cancel keeps the file,
# Replace writes a file that reads back as the same picture.
setup
play vga - "${loadSixteen[@]}" "key Alt+F" "key s" "key Tab" "key Enter" "key c" "key Esc" "${quit[@]}"
[ "$rc" = 0 ] || fail "replace Cancel: exit $rc ($(head -c 200 "$work/err"))"
cmp -s "$work/c/SIXTEEN.PCX" "$work/fx/sixteen.pcx" || fail "Cancel on the replace question changed the file"
play vga - "${loadSixteen[@]}" "key Alt+F" "key s" "key Tab" "key Enter" "key r" "key Esc" "${quit[@]}"
[ "$rc" = 0 ] || fail "replace: exit $rc ($(head -c 200 "$work/err"))"
cmp -s "$work/c/SIXTEEN.PCX" "$work/fx/sixteen.pcx" && fail "Replace did not write the file"
samePicture "$work/c/SIXTEEN.PCX" "$work/fx/sixteen.pcx" ||
  fail "the replaced SIXTEEN.PCX does not read back as the same picture"
ls "$work/c" | grep -qi 'tmp' && fail "a temporary file was left behind: $(ls "$work/c")"

# Save As in each family: pictures the mode shows in full read back unchanged.
saveAs=("key Alt+F" "key s" "key Tab" "key End")
for ((i = 0; i < 8; i++)); do saveAs+=("key Backspace"); done
for run in "vga - 3 sixteen.pcx" "ega - 3 sixteen.pcx" "vga /EL 3 sixteen.pcx" "mcga /MC 1 many.pcx" \
           "vga - 2 mono.pcx" "cga - 2 mono.pcx" "mcga - 2 mono.pcx"; do
  read -r adapter switch down file <<<"$run"
  setup
  mapfile -t load < <(pick "$down")
  play "$adapter" "$switch" "${load[@]}" "${saveAs[@]}" "type COPY" "key Enter" "key Esc" "${quit[@]}"
  [ "$rc" = 0 ] || { fail "$run: exit $rc ($(head -c 200 "$work/err"))"; continue; }
  [ -f "$work/c/COPY.PCX" ] || { fail "$run: no COPY.PCX"; continue; }
  samePicture "$work/c/COPY.PCX" "$work/fx/$file" || fail "$run: the saved copy does not read back as the picture"
done

finish "load and save"
