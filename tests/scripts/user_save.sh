#!/usr/bin/env bash
# Saving as a user does, in every family of video modes: File, Save As... under
# a new name writes a file that another PCX reader shows as the picture was
# shown; an existing name asks first, and Cancel leaves that file as it was.
source "$(dirname "$0")/lib/user.sh" "$1"

make16 COL16.PCX
makeMono MONO.PCX
pic mapdown "$work/bars.ppm" mono "$work/mono16.ppm"
pic mapdown "$work/bars.ppm" cga "$work/cga16.ppm"
pcxtoppm "$drive/MONO.PCX" >"$work/mono.ppm"
quit=("key Esc" "key y")
# File, Load .PCX of the first file from the letter, Continue past a colour warning.
load() { printf '%s\n' "key Alt+F" "key Enter" "key Tab" "key Alt+$1" "key Enter" "key o"; }
mapfile -t loadCol16 < <(load C)
mapfile -t loadMono < <(load M)
# Save As... from the File menu; the field holds the picture's name with the
# cursor after it, so the user rubs it out before typing the new name.
saveAs() {
  printf '%s\n' "key Alt+F" "key s" "key Tab" "key End"
  local i
  for ((i = 0; i < 12; i++)); do echo "key Backspace"; done
  printf '%s\n' "type $1" "key Enter"
}

# name: what another reader must show of the saved sixteen bars, and the planes
# and bits a pixel the file must have (the layout of the mode's memory).
declare -A expected=(
  [VGAHigh]="bars 4 1" [EGAHigh]="bars 4 1" [EGALow]="bars 4 1" [CGAMed]="cga16 1 2"
  [CGAHigh]="mono16 1 1" [MCGAHigh]="mono16 1 1" [MCGA256]="bars 1 8")
for family in "${modeFamilies[@]}"; do
  read -r name machine switch <<<"$family"
  read -r picture planes bits <<<"${expected[$name]}"
  rm -f "$drive/SAVED.PCX"
  mapfile -t save < <(saveAs SAVED)
  play "$machine" "$switch" "${loadCol16[@]}" "${save[@]}" "key Esc" "${quit[@]}"
  expectExit "$name: save" 0 || continue
  [ -f "$drive/SAVED.PCX" ] || { fail "$name: no SAVED.PCX written"; continue; }
  pcxtoppm "$drive/SAVED.PCX" >"$work/saved.ppm" 2>/dev/null || { fail "$name: the saved file cannot be read"; continue; }
  [ "$(pic equal "$work/saved.ppm" "$work/$picture.ppm")" = yes ] || fail "$name: the saved picture differs from the one shown"
  read -r got <<<"$(python3 -c 'import sys; h = open(sys.argv[1], "rb").read(128); print(h[65], h[3], h[1])' "$drive/SAVED.PCX")"
  [ "$got" = "$planes $bits 5" ] || fail "$name: planes, bits and version are $got, expected $planes $bits 5"
  # 8-bit pixels: the file ends with the marker 12 and the palette.
  if [ "$bits" = 8 ]; then
    python3 - "$drive/SAVED.PCX" <<'PY' || fail "$name: the palette block is missing or wrong"
import sys
block = open(sys.argv[1], 'rb').read()[-769:]
sys.exit(0 if block[0] == 12 and block[1:7] == bytes.fromhex('0000000000aa') else 1)
PY
  fi
done

# A two-colour file saved in EGAHigh stays one plane of one bit.
mapfile -t save < <(saveAs TWO)
play adapter=ega - "${loadMono[@]}" "${save[@]}" "key Esc" "${quit[@]}"
expectExit "EGAHigh: two colours" 0 && {
  pcxtoppm "$drive/TWO.PCX" >"$work/two.ppm" 2>/dev/null
  [ "$(pic equal "$work/two.ppm" "$work/mono.ppm")" = yes ] || fail "EGAHigh: the saved two-colour picture differs"
  [ "$(head -c 66 "$drive/TWO.PCX" | tail -c 1 | od -An -tu1 | tr -d ' ')" = 1 ] || fail "EGAHigh: two colours saved in more than one plane"
}

# An existing name of the full eight characters, spelt in lower case on the
# host: the replace question; Cancel keeps the file, Replace writes it.
cp "$drive/COL16.PCX" "$drive/keepsake.pcx"
mapfile -t save < <(saveAs KEEPSAKE)
play adapter=vga - "${loadMono[@]}" "shot $work/before.png" "${save[@]}" "shot $work/asked.png" "key c" \
  "key Esc" "shot $work/after.png" "${quit[@]}"
expectExit "replace, Cancel" 0 && {
  cmp -s "$drive/COL16.PCX" "$drive/keepsake.pcx" || fail "Cancel in the replace question changed the file"
  [ "$(pic equal "$work/before.png" "$work/asked.png")" = no ] || fail "no replace question for an existing name"
  [ "$(pic equal "$work/before.png" "$work/after.png")" = yes ] || fail "the screen differs after the replace question"
  [ -z "$(find "$drive" -iname '*.tmp')" ] || fail "a cancelled save left a temporary file"
}
play adapter=vga - "${loadMono[@]}" "${save[@]}" "key r" "key Esc" "${quit[@]}"
expectExit "replace, Replace" 0 && {
  pcxtoppm "$drive/keepsake.pcx" >"$work/kept.ppm" 2>/dev/null
  [ "$(pic equal "$work/kept.ppm" "$work/mono.ppm")" = yes ] || fail "Replace did not write the picture"
  [ ! -e "$drive/KEEPSAKE.PCX" ] || fail "Replace wrote a second file beside the old one"
}

# Saving under the loaded picture's own name asks too: Enter brings the question,
# the file survives Cancel, and Replace writes it anew (renamed over the old one).
cp "$drive/MONO.PCX" "$work/mono.pcx"
mapfile -t save < <(saveAs MONO)
play adapter=vga - "${loadMono[@]}" "${save[@]:0:${#save[@]}-1}" "shot $work/typed.png" "key Enter" \
  "shot $work/asked.png" "key Esc" "key Esc" "${quit[@]}"
expectExit "own name" 0 && {
  cmp -s "$drive/MONO.PCX" "$work/mono.pcx" || fail "saving under the own name did not ask"
  [ "$(pic equal "$work/typed.png" "$work/asked.png")" = no ] || fail "Save As under the own name did nothing"
}
before=$(stat -c %i "$drive/MONO.PCX")
play adapter=vga - "${loadMono[@]}" "${save[@]}" "key r" "key Esc" "${quit[@]}"
expectExit "own name, Replace" 0 && {
  [ "$(stat -c %i "$drive/MONO.PCX")" != "$before" ] || fail "Replace under the own name did not write the file"
  pcxtoppm "$drive/MONO.PCX" >"$work/own.ppm" 2>/dev/null
  [ "$(pic equal "$work/own.ppm" "$work/mono.ppm")" = yes ] || fail "Replace under the own name wrote another picture"
}

# Names as users type them: lower case, with the extension, or into the
# sub-directory walked into in the save dialog's list.
mkdir -p "$drive/SUB"
rub=()
for ((i = 0; i < 12; i++)); do rub+=("key Backspace"); done
# name | keys after Save As... has opened the dialog | the file that must appear
typedCases=(
  "lower case|key Tab;key End;${rub[*]/%/;}type lower;key Enter|LOWER.PCX"
  "with the extension|key Tab;key End;${rub[*]/%/;}type typed.pcx;key Enter|TYPED.PCX"
  "into SUB|key Tab;key Tab;key Home;key Down;key Enter;key Tab;key Tab;key Tab;key Tab;key End;${rub[*]/%/;}type inner;key Enter|SUB/INNER.PCX"
)
for case in "${typedCases[@]}"; do
  readCase "$case"
  play adapter=vga - "${loadMono[@]}" "key Alt+F" "key s" "${lines[@]}" "key Esc" "${quit[@]}"
  expectExit "typed name, $name" 0 || continue
  [ -f "$drive/$expect" ] || fail "typed name, $name: no $expect ($(cd "$drive" && find . -name '*.PCX' | tr '\n' ' '))"
done

# The name field refuses a key it has no use for with one beep a key, as the
# runner reports them; F1 never beeps. Esc leaves the field, the dialog and the menu.
beepCases=(
  "a control character|key 0x1E01|1"
  "two of them|key 0x1E01;key 0x1E01|2"
  "an unknown extended key|key F2|1"
  "F1|key F1|0"
)
for case in "${beepCases[@]}"; do
  readCase "$case"
  play adapter=vga - "${loadMono[@]}" "key Alt+F" "key s" "key Tab" "${lines[@]}" "key Esc" "key Esc" "key Esc" "${quit[@]}"
  expectExit "beeps, $name" 0 || continue
  got=$(grep -c '^beep$' "$work/err")
  [ "$got" = "$expect" ] || fail "beeps, $name: $got beeps, expected $expect"
done

# A saved copy loaded again in the same mode shows exactly as the original did,
# for a 256-colour, a 16-colour and a two-bit picture.
make256 C256.PCX 300x200
pic bars "$work/four.ppm" 20 60 000000 55ffff ff55ff ffffff
ppmtopcx -packed "$work/four.ppm" >"$drive/PACKED.PCX" 2>/dev/null
mapfile -t save < <(saveAs ZCOPY)
# After a save the File menu opens on Save As...; "l" picks Load .PCX.
loadCopy=("key Alt+F" "key l" "key Tab" "key Alt+Z" "key Enter" "key o")
for family in "${modeFamilies[@]}"; do
  read -r name machine switch <<<"$family"
  for letter in C2 CO P; do
    # Alt+C finds C256; COL16 is the next name.
    picked=("key Alt+F" "key Enter" "key Tab" "key Alt+${letter:0:1}")
    [ "$letter" = CO ] && picked+=("key Down")
    rm -f "$drive/ZCOPY.PCX"
    play "$machine" "$switch" "${picked[@]}" "key Enter" "key o" "key F10" "shot $work/original.png" "key F10" \
      "${save[@]}" "key Esc" "${loadCopy[@]}" "key F10" "shot $work/copy.png" "key F10" "${quit[@]}"
    expectExit "$name: copy of $letter" 0 || continue
    [ "$(pic equal "$work/original.png" "$work/copy.png")" = yes ] || fail "$name: the copy of $letter shows differently"
  done
done

[ "$fails" = 0 ] && echo "user_save: all passed"
exit $((fails > 0))
