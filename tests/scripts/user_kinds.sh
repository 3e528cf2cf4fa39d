#!/usr/bin/env bash
# Pictures of every pixel format a user may bring, loaded in every family of
# video modes: one, two and three planes of one bit, two bits a pixel, sixteen
# and 256 colours; each shows in the full-screen view in its own colours, or
# reduced by brightness to the colours of the 2- and 4-colour modes.
source "$(dirname "$0")/lib/user.sh" "$1"

pic bars "$work/four.ppm" 20 60 000000 55ffff ff55ff ffffff
pic bars "$work/eight.ppm" 10 60 000000 0000aa 00aa00 00aaaa aa0000 aa00aa aaaa00 aaaaaa
pic bars "$work/two.ppm" 40 60 000000 ffffff
ppmtopcx -packed "$work/four.ppm" >"$drive/PACKED.PCX" 2>/dev/null
ppmtopcx -planes 2 "$work/four.ppm" >"$drive/PLANES2.PCX" 2>/dev/null
ppmtopcx -planes 3 "$work/eight.ppm" >"$drive/PLANES3.PCX" 2>/dev/null
ppmtopcx "$work/two.ppm" >"$drive/ONE.PCX" 2>/dev/null
make16 SIXTEEN.PCX
convert "$work/eight.ppm" -type palette -colors 256 "PCX:$drive/BYTES.PCX"
# The list of C:\ in order, with the pictures the files hold.
files=(BYTES ONE PACKED PLANES2 PLANES3 SIXTEEN)
sources=(eight two four four eight bars)
for ((i = 0; i < ${#files[@]}; i++)); do
  pic mapdown "$work/${sources[$i]}.ppm" mono "$work/${files[$i]}-mono.ppm"
  pic mapdown "$work/${sources[$i]}.ppm" cga "$work/${files[$i]}-cga.ppm"
  cp "$work/${sources[$i]}.ppm" "$work/${files[$i]}-own.ppm"
done
# A 256-colour file in the 16-colour modes takes the nearest standard colours
# (dark yellow becomes brown).
pic bars "$work/BYTES-ega.ppm" 10 60 000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
# Two bits a pixel are CGA colour numbers in the 2- and 4-colour modes, whatever
# the file's palette says: this file numbers magenta 1 and cyan 2.
pic bars "$work/PACKED-cga.ppm" 20 60 000000 ff55ff 55ffff ffffff
pic bars "$work/PACKED-mono.ppm" 20 60 000000 ffffff 000000 ffffff
# What the full-screen view shows in each family ("-": the 200-line EGA screen
# reads the picture's colour numbers through registers it cannot set to them).
declare -A shows=([VGAHigh]=own [EGAHigh]=own [EGALow]=- [CGAMed]=cga [CGAHigh]=mono [MCGAHigh]=mono [MCGA256]=own)

for family in "${modeFamilies[@]}"; do
  read -r name machine switch <<<"$family"
  [ "${shows[$name]}" = - ] && continue
  for ((i = 0; i < ${#files[@]}; i++)); do
    file=${files[$i]}
    downs=()
    for ((k = 0; k < i; k++)); do downs+=("key Down"); done
    play "$machine" "$switch" "key Alt+F" "key Enter" "key Tab" "key Home" "key Down" "${downs[@]}" "key Enter" \
      "key o" "key F10" "shot $work/full.png" "key F10" "key Esc" "key y"
    expectExit "$name, $file" 0 || continue
    look=${shows[$name]}
    [ "$look" = own ] && [ "$file" = BYTES ] && [ "$name" != MCGA256 ] && look=ega
    shown "$work/full.png" "$work/$file-$look.ppm" ||
      fail "$name: $file is not shown in the expected colours"
  done
done

[ "$fails" = 0 ] && echo "user_kinds: all passed"
exit $((fails > 0))
