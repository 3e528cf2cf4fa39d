#!/usr/bin/env bash
# Loading and viewing pictures as a user does, in every family of video modes:
# the colour warning, the picture mapped down to the mode's colours in the main
# view and full-screen, the main screen unchanged after the full-screen view,
# and scrolling with the keys and with clicks on the scroll bars.
source "$(dirname "$0")/lib/user.sh" "$1"

make16 COL16.PCX
make256 C256.PCX 800x600

# File, Load .PCX, into the list, Alt+letter to the file, Down N times, Enter.
loadKeys() {
  local i
  printf '%s\n' "key Alt+F" "key Enter" "key Tab" "key Alt+$1"
  for ((i = 0; i < $2; i++)); do echo "key Down"; done
  echo "key Enter"
}
mapfile -t loadCol16 < <(loadKeys C 1)
mapfile -t loadC256 < <(loadKeys C 0)
quit=("key Esc" "key y")

# What each family shows of the sixteen bars: in the main view and full-screen.
pic bars "$work/screen16.ppm" 10 100 "${screenColours[@]}"
pic mapdown "$work/bars.ppm" mono "$work/mono16.ppm"
pic mapdown "$work/bars.ppm" cga "$work/cga16.ppm"
# name: expected main view, expected full-screen view ("-" where the family's
# screen cannot show the file's own colours, as the 200-line EGA modes)
declare -A mainView=(
  [VGAHigh]=screen16 [EGAHigh]=screen16 [EGALow]=screen16 [CGAMed]=cga16 [CGAHigh]=mono16
  [MCGAHigh]=mono16 [MCGA256]=bars)
declare -A fullView=(
  [VGAHigh]=bars [EGAHigh]=bars [EGALow]=- [CGAMed]=cga16 [CGAHigh]=mono16
  [MCGAHigh]=mono16 [MCGA256]=bars)
declare -A warns=([VGAHigh]=no [EGAHigh]=no [EGALow]=no [CGAMed]=yes [CGAHigh]=yes [MCGAHigh]=yes [MCGA256]=no)

for family in "${modeFamilies[@]}"; do
  read -r name machine switch <<<"$family"
  s="$work/$name"
  # The warning waits for its answer; without one the "o" finds the main menu,
  # where it does nothing.
  play "$machine" "$switch" "shot $s-empty.png" "${loadCol16[@]}" "shot $s-asked.png" "key o" "shot $s-main.png" \
    "key F10" "shot $s-full.png" "key F10" "shot $s-back.png" "${quit[@]}"
  expectExit "$name: sixteen colours" 0 || continue
  asked=yes
  [ "$(pic equal "$s-asked.png" "$s-main.png")" = yes ] && asked=no
  [ "$asked" = "${warns[$name]}" ] || fail "$name: colour warning shown: $asked, expected ${warns[$name]}"
  shown "$s-main.png" "$work/${mainView[$name]}.ppm" ||
    fail "$name: the main view does not show the bars in the mode's colours"
  if [ "${fullView[$name]}" != - ]; then
    shown "$s-full.png" "$work/${fullView[$name]}.ppm" ||
      fail "$name: the full-screen view does not show the bars in the picture's colours"
  fi
  # Centred in the view: the left edge rounded down to a whole byte of the
  # screen's memory (up to 7 pixels), one more for an odd margin, and a row or
  # column either way for the view's edge lines. (In the 2- and 4-colour modes
  # the outer bars take the view's own colour.) The plain area around the view
  # holds 2 + maxY div 200 rows of the work area above it and one below it.
  if [ "${mainView[$name]}" != cga16 ] && [ "${mainView[$name]}" != mono16 ]; then
    margins=$(pic margins "$s-empty.png" "$s-main.png")
    read -r left right top bottom <<<"$margins"
    height=$(python3 -c 'import struct, sys; print(struct.unpack(">I", open(sys.argv[1], "rb").read(24)[20:24])[0])' "$s-empty.png")
    above=$((2 + (height - 1) / 200))
    { [[ "$margins" =~ ^[0-9]+( [0-9]+){3}$ ]] && [ $((right - left)) -ge -2 ] && [ $((right - left)) -le 10 ] &&
      [ $((top - above - bottom + 1)) -ge -1 ] && [ $((top - above - bottom + 1)) -le 1 ]; } ||
      fail "$name: not centred (margins $margins)"
  fi
  [ "$(pic equal "$s-main.png" "$s-full.png")" = no ] || fail "$name: F10 did not show the full-screen view"
  [ "$(pic equal "$s-main.png" "$s-back.png")" = yes ] || fail "$name: the main screen differs after the full-screen view"
done

# Cancel in the colour warning keeps the old picture and its screen.
play adapter=cga - "${loadC256[@]}" "key o" "shot $work/before.png" \
  "${loadCol16[@]}" "key c" "key Esc" "shot $work/after.png" "${quit[@]}"
expectExit "cancelled warning" 0 &&
  { [ "$(pic equal "$work/before.png" "$work/after.png")" = yes ] || fail "Cancel in the colour warning changed the screen"; }

# A second load replaces the first wholly: after a large scrolled picture, a
# small one shows as it does after a fresh start.
makeMono MONO.PCX
mapfile -t loadMono < <(loadKeys M 0)
for family in "${modeFamilies[@]}"; do
  read -r name machine switch <<<"$family"
  play "$machine" "$switch" "${loadC256[@]}" "key o" "key PgDn" "key End" "${loadMono[@]}" "shot $work/second.png" "${quit[@]}"
  expectExit "$name: second load" 0 || continue
  play "$machine" "$switch" "${loadMono[@]}" "shot $work/first.png" "${quit[@]}"
  expectExit "$name: first load" 0 || continue
  [ "$(pic equal "$work/first.png" "$work/second.png")" = yes ] || fail "$name: the first picture shows through the second"
done

# A picture as large as the screen fills the full-screen window: its first row
# at the top, and after panning down its last row just above the hint.
ppmmake '#0000aa' 640 478 >"$work/ground.ppm"
ppmmake '#aa0000' 640 1 >"$work/first.ppm"
ppmmake '#ffff55' 640 1 >"$work/last.ppm"
pnmcat -tb "$work/first.ppm" "$work/ground.ppm" "$work/last.ppm" | ppmtopcx -stdpalette -planes 4 >"$drive/SCREEN.PCX" 2>/dev/null
mapfile -t loadScreen < <(loadKeys S 0)
panDown=()
for ((i = 0; i < 40; i++)); do panDown+=("key PgDn"); done
for family in "VGAHigh adapter=vga -" "EGAHigh adapter=ega -" "MCGA256 adapter=mcga /MC"; do
  read -r name machine switch <<<"$family"
  play "$machine" "$switch" "${loadScreen[@]}" "key o" "key F10" "shot $work/top.png" "${panDown[@]}" "key Ctrl+Right" \
    "shot $work/bottom.png" "key F10" "${quit[@]}"
  expectExit "$name: full-screen pan" 0 || continue
  read -r topRow <<<"$(pic pixel "$work/top.png" 100 0)"
  [ "$topRow" = "170 0 0" ] || fail "$name: the full-screen view does not start with the first row ($topRow)"
  hint=$(python3 - "$work/bottom.png" "$libDir" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import pictures
w, h, rows = pictures.readPicture(sys.argv[1])
yellow = [y for y in range(h) if rows[y][300:303] == b'\xff\xff\x55']
black = [y for y in range(h) if rows[y][0:3] == b'\x00\x00\x00']
print('ok' if yellow and black and yellow == [black[0] - 1] else f'{yellow} {black[:1]}')
PY
)
  [ "$hint" = ok ] || fail "$name: after panning down the last row is not just above the hint ($hint)"
done

# One column wider than the 320-pixel screen: the full-screen window is the
# screen's width and pans by exactly that column, however far Right is pressed.
convert -seed 3 -size 321x150 plasma:fractal -type palette -colors 200 "PCX:$drive/W321.PCX"
mapfile -t loadWide < <(loadKeys W 0)
play adapter=mcga /MC "${loadWide[@]}" "key F10" "shot $work/left.png" "key Right" "shot $work/right.png" \
  "key Right" "shot $work/further.png" "key F10" "${quit[@]}"
if expectExit "MCGA256: 321 columns" 0; then
  pic crop "$work/left.png" 1 0 319 140 "$work/moved.ppm"
  pic crop "$work/right.png" 0 0 318 140 "$work/expected.ppm"
  [ "$(pic equal "$work/moved.ppm" "$work/expected.ppm")" = yes ] || fail "MCGA256: Right did not pan by one column"
  [ "$(pic equal "$work/right.png" "$work/further.png")" = yes ] || fail "MCGA256: the pan went past the last column"
fi

# In the 256-colour mode the picture's palette takes the screen's first colours;
# the screen around the work area must keep the interface's own.
play adapter=mcga /MC "shot $work/empty.png" "${loadC256[@]}" "shot $work/loaded.png" "${quit[@]}"
expectExit "MCGA256: screen edge" 0 &&
  { [ "$(pic same "$work/empty.png" "$work/loaded.png" 319 0 319 199)" = yes ] ||
    fail "MCGA256: the screen's edge takes the picture's colours"; }

# Scrolling a picture larger than the view: keys (Down 4 rows, Right a byte of
# the screen's memory), and clicks on the down arrow, on the vertical track
# below the thumb and on the right arrow.
convert -seed 7 -size 800x600 plasma:fractal -type palette -colors 256 "PCX:$drive/PLASMA.PCX"
mapfile -t loadPlasma < <(loadKeys P 0)
# name machine switch downArrow trackBelowThumb rightArrow stepRight
scrollCases=(
  "VGAHigh adapter=vga - 620,399 620,250 598,421 8"
  "EGAHigh adapter=ega - 620,289 620,180 598,305 8"
  "CGAMed adapter=vga /C 308,162 308,110 298,172 4"
  "CGAHigh adapter=cga - 620,162 620,100 598,172 8"
  "MCGA256 adapter=mcga /MC 308,162 308,110 298,172 4"
)
# Far more steps than any view needs to reach the last column and row.
toCorner=()
for ((i = 0; i < 12; i++)); do toCorner+=("key End" "key PgDn"); done
for case in "${scrollCases[@]}"; do
  read -r name machine switch down track right step <<<"$case"
  s="$work/$name"
  play "$machine" "$switch" "shot $s-empty.png" "${loadPlasma[@]}" "key o" "shot $s-top.png" \
    "key Down" "shot $s-down.png" "key Up" "shot $s-up.png" "click ${down/,/ }" "shot $s-clickdown.png" "key Up" \
    "key PgDn" "shot $s-pgdn.png" "key PgUp" "click ${track/,/ }" "shot $s-clicktrack.png" "key PgUp" \
    "key Right" "shot $s-right.png" "key Left" "click ${right/,/ }" "shot $s-clickright.png" "key Left" \
    "${toCorner[@]}" "shot $s-corner.png" \
    "key PgDn" "key End" "shot $s-corner2.png" "${quit[@]}"
  expectExit "$name: scrolling" 0 || continue
  [ "$(pic equal "$s-top.png" "$s-down.png")" = no ] || fail "$name: Down did not scroll"
  moved=$(pic shift "$s-empty.png" "$s-top.png" "$s-down.png")
  [ "$moved" = "0 4" ] || fail "$name: Down moved the picture by $moved, not 4 rows"
  moved=$(pic shift "$s-empty.png" "$s-top.png" "$s-right.png")
  [ "$moved" = "$step 0" ] || fail "$name: Right moved the picture by $moved, not $step columns"
  [ "$(pic equal "$s-top.png" "$s-up.png")" = yes ] || fail "$name: Up did not scroll back"
  [ "$(pic equal "$s-down.png" "$s-clickdown.png")" = yes ] || fail "$name: the down arrow differs from Down"
  [ "$(pic equal "$s-pgdn.png" "$s-clicktrack.png")" = yes ] || fail "$name: the track below the thumb differs from PgDn"
  [ "$(pic equal "$s-right.png" "$s-clickright.png")" = yes ] || fail "$name: the right arrow differs from Right"
  [ "$(pic equal "$s-corner.png" "$s-corner2.png")" = yes ] || fail "$name: scrolling went on past the picture's corner"
done

[ "$fails" = 0 ] && echo "user_view: all passed"
exit $((fails > 0))
