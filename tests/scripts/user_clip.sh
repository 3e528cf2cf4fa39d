#!/usr/bin/env bash
# Clipping as a user does: manual clip with the keys and the mouse in every
# family of video modes, the clip file written, kept or put back, auto clip
# stepping through the remembered clips and saving them again. Every written
# file is compared with the loaded picture's pixels, and the rubber band is
# looked at in two phases of its blink.
source "$(dirname "$0")/lib/user.sh" "$1"

# A picture larger than the view in every mode, each pixel one of fifteen
# colours at random (dark yellow left out: the 16-colour main view shows that
# number in the screen's own brown), so a clip one pixel off never matches.
noiseColours=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aaaaaa 555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)
pic noise "$work/noise.ppm" 900 700 7 "${noiseColours[@]}"
ppmtopcx -stdpalette -planes 4 "$work/noise.ppm" >"$work/NOISE.PCX" 2>/dev/null
# The picture as each family holds it, which is what its view shows and its clips contain.
cp "$work/noise.ppm" "$work/held-source.ppm"
pic mapdown "$work/noise.ppm" cga "$work/held-cga.ppm"
pic mapdown "$work/noise.ppm" mono "$work/held-mono.ppm"
declare -A held=([VGAHigh]=source [EGAHigh]=source [EGALow]=source [CGAMed]=cga [CGAHigh]=mono
  [MCGAHigh]=mono [MCGA256]=source)

# A fresh drive holding only the picture (and the clip file given as records).
fresh() {
  rm -rf "$drive"
  mkdir -p "$drive"
  cp "$work/NOISE.PCX" "$drive/NOISE.PCX"
  [ $# -gt 0 ] && writeClips "$drive/NOISE.CLP" "$@"
  return 0
}
# writeClips FILE "x1 y1 x2 y2 NAME"...: a clip file with these records.
writeClips() {
  python3 - "$@" <<'PY'
import struct, sys
out = struct.pack('<H', len(sys.argv) - 2)
for rec in sys.argv[2:]:
    x1, y1, x2, y2, name = rec.split()
    out += struct.pack('<4h', int(x1), int(y1), int(x2), int(y2))
    out += bytes([len(name)]) + name.encode().ljust(12, b'\0') + b'\0'
open(sys.argv[1], 'wb').write(out)
PY
}
# readClips FILE: the count, then one line "x1 y1 x2 y2 NAME" a record.
readClips() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
n = struct.unpack('<H', data[:2])[0]
print(n)
for i in range(n):
    r = data[2 + 22 * i:24 + 22 * i]
    x1, y1, x2, y2 = struct.unpack('<4h', r[:8])
    print(x1, y1, x2, y2, r[9:9 + r[8]].decode())
PY
}
# clipShows WHAT FILE X1 Y1 X2 Y2 [HELD]: the written PCX file holds exactly that
# rectangle of the picture as the family holds it.
clipShows() {
  local what="$1" file="$2" x1="$3" y1="$4" x2="$5" y2="$6" kind="${7:-source}"
  [ -f "$drive/$file" ] || { fail "$what: no $file written"; return 1; }
  pcxtoppm "$drive/$file" >"$work/clip.ppm" 2>/dev/null || { fail "$what: $file cannot be read"; return 1; }
  pic crop "$work/held-$kind.ppm" "$x1" "$y1" "$x2" "$y2" "$work/want.ppm"
  [ "$(pic equal "$work/clip.ppm" "$work/want.ppm")" = yes ] ||
    { fail "$what: $file ($(pic size "$work/clip.ppm")) is not the picture's rectangle $x1,$y1-$x2,$y2"; return 1; }
}

load=("key Alt+F" "key Enter" "key Tab" "key Alt+N" "key Enter" "key o")
manual=("key Alt+C" "key m")
auto=("key Alt+C" "key a")
quit=("key Esc" "key Esc" "key y")
# The save dialog with an empty name field: into the field, the name, Enter.
nameAs() { printf '%s\n' "key Tab" "type $1" "key Enter"; }
# The same over the name the field offers.
renameAs() {
  printf '%s\n' "key Tab" "key End"
  local i
  for ((i = 0; i < 12; i++)); do echo "key Backspace"; done
  printf '%s\n' "type $1" "key Enter"
}
keys() { local k="$1" n="$2" i; for ((i = 0; i < n; i++)); do echo "key $k"; done; }

# Every family: three pixels right of the start (a column inside a byte), a
# 17 x 17 rubber band with the keypad, Enter, saved, kept in a new clip file.
mapfile -t right3 < <(keys Right 3)
mapfile -t saveA < <(nameAs CLIPA)
for family in "${modeFamilies[@]}"; do
  read -r name machine switch <<<"$family"
  fresh
  play "$machine" "$switch" "${load[@]}" "${manual[@]}" "${right3[@]}" "shot $work/before.png" "key Insert" \
    "key Kp6" "key Kp6" "key Kp2" "key Kp2" "shot $work/dragged.png" "key Insert" "key Enter" "${saveA[@]}" \
    "key n" "key y" "${quit[@]}"
  expectExit "$name: 17 x 17" 0 || continue
  [ -f "$drive/NOISE.CLP" ] || { fail "$name: no clip file written"; continue; }
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  read -r x1 y1 x2 y2 clipName <<<"${clips[1]:-}"
  [ "${clips[0]}" = 1 ] && [ "$clipName" = CLIPA ] || { fail "$name: clip file holds ${clips[*]}"; continue; }
  [ $((x2 - x1)) = 16 ] && [ $((y2 - y1)) = 16 ] || fail "$name: clip is $x1,$y1-$x2,$y2, not 17 x 17"
  [ $((x1 % 4)) != 0 ] || fail "$name: the clip starts at column $x1, a whole byte of the picture"
  clipShows "$name" CLIPA.PCX "$x1" "$y1" "$x2" "$y2" "${held[$name]}"
  # The size stands at the right end of the title bar while dragging.
  read -r w h <<<"$(pic size "$work/before.png" | tr x ' ')"
  read -r bx1 _ _ _ <<<"$(pic diffbox "$work/before.png" "$work/dragged.png" 0 0 $((w - 1)) $((h / 20)))"
  [ "$bx1" != none ] && [ "$bx1" -gt $((w * 3 / 4)) ] || fail "$name: no size at the right of the title bar ($bx1)"
done

# No to the closing question writes no clip file, though the clip itself was saved.
fresh
play adapter=vga - "${load[@]}" "${manual[@]}" "key Insert" "key Kp6" "key Insert" "key Enter" "key Tab" "type NOFILE" \
  "key Enter" "key n" "key n" "${quit[@]}"
expectExit "closing No" 0 && {
  [ -f "$drive/NOFILE.PCX" ] || fail "closing No: the clip was not saved"
  [ -f "$drive/NOISE.CLP" ] && fail "closing No: a clip file was written"
}

# A clip file that cannot be put in place (a directory holds its name): the
# disk error box, Continue tries again, Cancel gives up and leaves nothing behind.
fresh
mkdir "$drive/NOISE.CLP"
play adapter=vga - "${load[@]}" "${manual[@]}" "key Insert" "key Insert" "key Enter" "key Tab" "type ERR" "key Enter" \
  "key n" "shot $work/asked.png" "key y" "shot $work/error1.png" "key o" "shot $work/error2.png" "key c" \
  "shot $work/given.png" "${quit[@]}"
expectExit "clip file error" 0 && {
  [ "$(pic equal "$work/asked.png" "$work/error1.png")" = no ] || fail "clip file error: no error box"
  [ "$(pic equal "$work/error1.png" "$work/error2.png")" = yes ] || fail "clip file error: Continue did not try again"
  [ "$(pic equal "$work/error1.png" "$work/given.png")" = no ] || fail "clip file error: Cancel did not end the box"
  [ -d "$drive/NOISE.CLP" ] && [ -z "$(find "$drive" -iname '*.tmp')" ] || fail "clip file error: something was left behind"
}

# The moving corner dragged up and to the left: the clip is saved with its corners ordered.
fresh
play adapter=ega - "${load[@]}" "${manual[@]}" "key Insert" "key Kp4" "key Kp8" "key Left" "key Up" "key Insert" \
  "key Enter" "key Tab" "type BACK" "key Enter" "key n" "key y" "${quit[@]}"
expectExit "up and left" 0 && {
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  read -r x1 y1 x2 y2 _ <<<"${clips[1]:-}"
  [ $((x2 - x1)) = 9 ] && [ $((y2 - y1)) = 9 ] || fail "up and left: the clip file holds $x1,$y1-$x2,$y2"
  clipShows "up and left" BACK.PCX "$x1" "$y1" "$x2" "$y2"
}

# Insert twice without moving: a one-pixel clip.
fresh
play adapter=vga - "${load[@]}" "${manual[@]}" "key Insert" "key Insert" "key Enter" "key Tab" "type ONE" "key Enter" \
  "key n" "key y" "${quit[@]}"
expectExit "one pixel, kept" 0 && {
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  read -r x1 y1 x2 y2 _ <<<"${clips[1]:-}"
  [ "$x1" = "$x2" ] && [ "$y1" = "$y2" ] || fail "one pixel: the clip file holds $x1,$y1-$x2,$y2"
  onePixel="$x1 $y1 $x2 $y2 SHIFT"
  clipShows "one pixel" ONE.PCX "$x1" "$y1" "$x2" "$y2"
}

# The mouse: a click starts the rubber band, the motion drags the corner, a
# second click ends it.
fresh
play adapter=vga - "${load[@]}" "mouse 99 99" "${manual[@]}" "down" "up" "mouse 115 111" "down" "up" "key Enter" \
  "key Tab" "type MOUSE" "key Enter" "key n" "key y" "${quit[@]}"
expectExit "mouse" 0 && {
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  read -r x1 y1 x2 y2 _ <<<"${clips[1]:-}"
  [ $((x2 - x1)) = 16 ] && [ $((y2 - y1)) = 12 ] || fail "mouse: the clip file holds $x1,$y1-$x2,$y2"
  clipShows "mouse" MOUSE.PCX "$x1" "$y1" "$x2" "$y2"
}

# Shift held: the mouse moves the corner, not the crosshair, so the one-pixel
# clip after it stands where the crosshair started.
fresh
play adapter=vga - "${load[@]}" "mouse 99 99" "${manual[@]}" "shift down" "mouse 140 130" "shift up" "key Insert" \
  "key Insert" "key Enter" "key Tab" "type SHIFT" "key Enter" "key n" "key y" "${quit[@]}"
expectExit "Shift and the mouse" 0 && {
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  [ "${clips[1]:-}" = "$onePixel" ] || fail "Shift and the mouse: the clip is ${clips[1]:-none}, not $onePixel"
}

# A picture smaller than the view, without a mouse: the corner stops at the
# picture's last column and row.
fresh
make16 SMALL.PCX
mapfile -t toCorner < <(keys Kp6 30; keys Kp2 30)
play adapter=vga,mouse=no - "key Alt+F" "key Enter" "key Tab" "key Alt+S" "key Enter" "key o" "${manual[@]}" \
  "key Insert" "${toCorner[@]}" "key Insert" "key Enter" "key Tab" "type CORNER" "key Enter" \
  "key n" "key y" "${quit[@]}"
expectExit "small picture" 0 && {
  mapfile -t clips < <(readClips "$drive/SMALL.CLP")
  read -r x1 y1 x2 y2 _ <<<"${clips[1]:-}"
  [ "$x2 $y2" = "159 99" ] || fail "small picture: the corner went to $x2,$y2, not the picture's last pixel"
  pcxtoppm "$drive/CORNER.PCX" >"$work/corner.ppm" 2>/dev/null
  pic crop "$work/bars.ppm" "$x1" "$y1" "$x2" "$y2" "$work/want.ppm"
  [ "$(pic equal "$work/corner.ppm" "$work/want.ppm")" = yes ] || fail "small picture: the clip is not the picture's corner"
}

# The pointer moved while the save dialog waited: back in manual clip the
# crosshair has not moved with it.
fresh
play adapter=vga - "${load[@]}" "mouse 99 99" "${manual[@]}" "key Insert" "key Insert" "key Enter" "mouse 300 200" \
  "key Tab" "type ONE" "key Enter" "key y" "key Insert" "key Insert" "key Enter" "key Tab" "type TWO" "key Enter" \
  "key n" "key y" "${quit[@]}"
expectExit "pointer moved in the dialog" 0 && {
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  [ "${clips[2]:-}" = "${clips[1]% *} TWO" ] || fail "pointer moved in the dialog: clips ${clips[*]}"
}

# Enter before anything was marked does nothing: no dialog, no question.
fresh
play adapter=vga - "${load[@]}" "${manual[@]}" "key Left" "shot $work/ready.png" "key Enter" "shot $work/entered.png" \
  "key Esc" "${quit[@]}"
expectExit "Enter unmarked" 0 &&
  { [ "$(pic equal "$work/ready.png" "$work/entered.png")" = yes ] || fail "Enter without a rectangle did something"; }

# A table of 30 clips: the 31st is written as a file but not remembered, and
# the clip file stays as it was.
thirty=()
for ((i = 0; i < 30; i++)); do thirty+=("$i $i $((i + 4)) $((i + 4)) R$i"); done
fresh "${thirty[@]}"
cp "$drive/NOISE.CLP" "$work/thirty.clp"
play adapter=vga - "${load[@]}" "${manual[@]}" "key Insert" "key Kp6" "key Insert" "key Enter" "key Tab" "type LAST" \
  "key Enter" "key n" "${quit[@]}"
expectExit "31st clip" 0 && {
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  cmp -s "$drive/NOISE.CLP" "$work/thirty.clp" || fail "31st clip: the clip file changed (${clips[0]} records)"
  [ -f "$drive/LAST.PCX" ] || fail "31st clip: LAST.PCX not written"
}

# Alt+C clears the table: Yes writes a clip file without records; No keeps
# the table as it was, and auto clip still saves its first clip.
three=("300 200 340 230 FIRST" "3 5 40 30 SECOND" "880 690 950 750 EDGE")
fresh "${three[@]}"
play adapter=vga - "${load[@]}" "${manual[@]}" "key Alt+C" "key Esc" "key y" "${quit[@]}"
expectExit "Alt+C, Yes" 0 &&
  { [ "$(od -An -tx1 "$drive/NOISE.CLP" | tr -d ' \n')" = 0000 ] || fail "Alt+C, Yes: the clip file is $(od -An -tx1 "$drive/NOISE.CLP")"; }
fresh "${three[@]}"
cp "$drive/NOISE.CLP" "$work/three.clp"
mapfile -t again < <(renameAs AGAIN)
play adapter=vga - "${load[@]}" "${manual[@]}" "key Alt+C" "key Esc" "key n" "key a" "key Enter" "${again[@]}" \
  "key n" "${quit[@]}"
expectExit "Alt+C, No" 0 && {
  cmp -s "$drive/NOISE.CLP" "$work/three.clp" || fail "Alt+C, No: the clip file changed"
  clipShows "Alt+C, No" AGAIN.PCX 300 200 340 230
}

# Auto clip: Tab to the clip at x1 = 3 scrolls the view to column 8 (five of
# its columns left of the view) and row 5; saved under a new name it is the
# picture's rectangle, and the stored clip keeps its name. Cancelling the
# dialog still asks whether to clip another.
fresh "${three[@]}"
mapfile -t newName < <(renameAs NEWNAME)
play adapter=vga - "${load[@]}" "${auto[@]}" "shot $work/auto0.png" "key Tab" "shot $work/auto1.png" \
  "key Enter" "key Esc" "shot $work/cancelled.png" "key y" "key Enter" "${newName[@]}" "shot $work/saved.png" \
  "key n" "${quit[@]}"
expectExit "auto clip" 0 && {
  pic crop "$work/noise.ppm" 100 100 163 163 "$work/patch.ppm"
  read -r ax ay <<<"$(pic find "$work/auto0.png" "$work/patch.ppm")"
  read -r bx by <<<"$(pic find "$work/auto1.png" "$work/patch.ppm")"
  [ "$ax" != none ] && [ "$bx" != none ] && [ $((ax - bx)) = 8 ] && [ $((ay - by)) = 5 ] ||
    fail "auto clip: Tab scrolled by $((ax - bx)),$((ay - by)), expected 8,5"
  clipShows "auto clip, new name" NEWNAME.PCX 3 5 40 30
  cmp -s "$drive/NOISE.CLP" "$work/three.clp" || fail "auto clip changed the clip file"
  [ "$(pic same "$work/cancelled.png" "$work/saved.png" 0 0 639 400)" = yes ] ||
    fail "auto clip: cancelling the dialog did not ask to clip another"
  [ "$(pic same "$work/cancelled.png" "$work/auto1.png" 0 0 639 400)" = no ] ||
    fail "auto clip: no question after the cancelled dialog"
}
# A clip reaching past the picture's corner is written cut to the picture.
fresh "${three[@]}"
mapfile -t edge < <(renameAs EDGE2)
play adapter=vga - "${load[@]}" "${auto[@]}" "key Tab" "key Tab" "key Enter" "${edge[@]}" "key n" "${quit[@]}"
expectExit "auto clip, edge" 0 && clipShows "auto clip, edge" EDGE2.PCX 880 690 899 699
# A clip wholly outside the picture is refused with the beep and nothing written.
fresh "2000 2000 2010 2010 AWAY"
mapfile -t away < <(renameAs AWAY2)
play adapter=vga - "${load[@]}" "${auto[@]}" "key Enter" "${away[@]}" "key n" "${quit[@]}"
expectExit "auto clip, outside" 0 && {
  [ -f "$drive/AWAY2.PCX" ] && fail "auto clip: a clip outside the picture was written"
  grep -q beep "$work/err" || fail "auto clip: no beep for a clip outside the picture"
}

# Auto clip's scroll keys and the scroll bar's arrow box move the view: Right
# and the arrow box by one step of 8 columns, keypad 6 by half the view's
# width (260: the view shows whole bytes, so from column 272), Down by four
# rows. The outline stands over the clip as the picture is shown.
fresh "${three[@]}"
play adapter=vga - "${load[@]}" "${auto[@]}" "shot $work/s0.png" "key Right" "shot $work/s1.png" "click 597 421" \
  "shot $work/s2.png" "key Kp6" "shot $work/s3.png" "ticks 2" "shot $work/s3b.png" "key Down" "shot $work/s4.png" "key Esc" "${quit[@]}"
expectExit "auto clip scrolling" 0 && {
  pic crop "$work/noise.ppm" 300 100 363 163 "$work/patch.ppm"
  read -r x0 y0 <<<"$(pic find "$work/s0.png" "$work/patch.ppm")"
  # step | shot | columns and rows scrolled since the start
  for step in "Right|s1|8|0" "the arrow box|s2|16|0" "keypad 6|s3|272|0" "Down|s4|272|4"; do
    IFS='|' read -r what shot dc dr <<<"$step"
    read -r x y <<<"$(pic find "$work/$shot.png" "$work/patch.ppm")"
    [ "$x" != none ] && [ $((x0 - x)) = "$dc" ] && [ $((y0 - y)) = "$dr" ] ||
      fail "auto clip: after $what the view is at $x,$y (from $x0,$y0), expected $dc,$dr further"
  done
  # The patch starts at the clip's column 300, 100 rows above it.
  read -r px py <<<"$(pic find "$work/s3.png" "$work/patch.ppm")"
  read -r ox1 oy1 ox2 oy2 <<<"$(pic diffbox "$work/s3.png" "$work/s3b.png" 0 40 639 400)"
  [ "$ox1 $oy1 $ox2 $oy2" = "$px $((py + 100)) $((px + 40)) $((py + 130))" ] ||
    fail "auto clip: the outline stands at $ox1,$oy1-$ox2,$oy2, the clip is shown at $px,$((py + 100))"
}

# Tab in manual clip: the rectangle just fixed (drawn before its first blink,
# solid) goes wholly, and the remembered clip is shown as after a Tab alone.
fresh "${three[@]}"
play adapter=vga - "${load[@]}" "${manual[@]}" "key Insert" "key Kp6" "key Kp2" "key Insert" "key Tab" \
  "shot $work/recalled.png" "key Esc" "key Esc" "${manual[@]}" "key Tab" "shot $work/tabbed.png" "key Esc" "${quit[@]}"
expectExit "Tab after a rectangle" 0 &&
  { [ "$(pic same "$work/recalled.png" "$work/tabbed.png" 0 40 639 479)" = yes ] ||
    fail "Tab left something of the rectangle marked before"; }

# Enter on a recalled clip offers the name it was saved as; the clip is added
# to the table again. Alt+C and one new clip in a table of one: the table
# changed, so the closing question comes although the count is the same.
fresh "${three[@]}"
play adapter=vga - "${load[@]}" "${manual[@]}" "key Tab" "key Enter" "key Tab" "key Enter" "key n" "key y" "${quit[@]}"
expectExit "recalled clip" 0 && {
  clipShows "recalled clip" FIRST.PCX 300 200 340 230
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  [ "${clips[0]}" = 4 ] && [ "${clips[4]}" = "300 200 340 230 FIRST" ] || fail "recalled clip: the clip file holds ${clips[*]}"
}
fresh "300 200 340 230 FIRST"
play adapter=vga - "${load[@]}" "${manual[@]}" "key Alt+C" "key Insert" "key Insert" "key Enter" "key Tab" "type SOLE" \
  "key Enter" "key n" "key y" "${quit[@]}"
expectExit "Alt+C and one clip" 0 && {
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  read -r _ _ _ _ clipName <<<"${clips[1]:-}"
  [ "${clips[0]}" = 1 ] && [ "$clipName" = SOLE ] || fail "Alt+C and one clip: the clip file holds ${clips[*]}"
}

# A main button's key ends auto clip (Alt+V back in the Clip menu, not the
# video dialog); a click on Video does nothing, a click on Exit ends it.
fresh "${three[@]}"
play adapter=vga - "${load[@]}" "key Alt+C" "shot $work/menu.png" "key a" "key Alt+V" "shot $work/altv.png" "${quit[@]}"
expectExit "Alt+V" 0 &&
  { [ "$(pic equal "$work/menu.png" "$work/altv.png")" = yes ] || fail "Alt+V did not end auto clip back in the Clip menu"; }
play adapter=vga - "${load[@]}" "key Alt+C" "key a" "click 40 209" "key Esc" "shot $work/video.png" "${quit[@]}"
expectExit "click Video" 0 &&
  { [ "$(pic equal "$work/menu.png" "$work/video.png")" = yes ] || fail "a click on Video did something in auto clip"; }
play adapter=vga - "${load[@]}" "key Alt+C" "key a" "click 40 340" "shot $work/exit.png" "${quit[@]}"
expectExit "click Exit" 0 &&
  { [ "$(pic equal "$work/menu.png" "$work/exit.png")" = yes ] || fail "a click on Exit did not end auto clip"; }

# The rubber band in a 16-colour, the 256-colour and a CGA mode: nothing until
# two ticks pass, then the whole 17 x 17 outline, then nothing, then dashes.
# A long drag to the right and down scrolls the view after the moving corner.
mapfile -t far < <(keys Kp6 40; keys Kp2 30)
mapfile -t saveBig < <(nameAs BIG)
for family in "VGAHigh adapter=vga -" "MCGA256 adapter=mcga /MC" "CGAMed adapter=vga /C"; do
  read -r name machine switch <<<"$family"
  fresh
  s="$work/$name"
  play "$machine" "$switch" "${load[@]}" "${manual[@]}" "shot $s-start.png" "key Insert" "key Kp6" "key Kp6" "key Kp2" \
    "key Kp2" "shot $s-none.png" "ticks 2" "shot $s-shown.png" "ticks 1" "shot $s-gone.png" "ticks 1" \
    "shot $s-dashed.png" "key Esc" "${manual[@]}" "shot $s-again.png" "key Insert" "${far[@]}" "ticks 2" "shot $s-far.png" \
    "key Insert" "key Enter" "${saveBig[@]}" "key n" "key y" "${quit[@]}"
  expectExit "$name: blink" 0 || continue
  read -r w h <<<"$(pic size "$s-none.png" | tr x ' ')"
  view=(0 $((h / 12)) $((w - 1)) $((h * 5 / 6)))
  read -r x1 y1 x2 y2 <<<"$(pic diffbox "$s-none.png" "$s-shown.png" "${view[@]}")"
  [ "$x1" != none ] && [ $((x2 - x1)) = 16 ] && [ $((y2 - y1)) = 16 ] ||
    fail "$name: the shown outline covers $x1,$y1-$x2,$y2, not 17 x 17"
  [ "$(pic equal "$s-none.png" "$s-gone.png")" = yes ] || fail "$name: the outline did not vanish"
  [ "$(pic equal "$s-shown.png" "$s-dashed.png")" = no ] || fail "$name: the outline did not come back dashed"
  read -r dx1 dy1 dx2 dy2 <<<"$(pic diffbox "$s-none.png" "$s-dashed.png" "${view[@]}")"
  [ "$dx1" -ge "$x1" ] && [ "$dx2" -le "$x2" ] && [ "$dy1" -ge "$y1" ] && [ "$dy2" -le "$y2" ] ||
    fail "$name: the dashes are at $dx1,$dy1-$dx2,$dy2, outside the outline"
  # Scrolled: the moving corner is in view, near the right edge and four rows
  # above the bottom, and the saved clip is the picture's rectangle.
  mapfile -t clips < <(readClips "$drive/NOISE.CLP")
  read -r cx1 cy1 cx2 cy2 _ <<<"${clips[1]:-}"
  [ $((cx2 - cx1)) = 320 ] && [ $((cy2 - cy1)) = 240 ] || { fail "$name: long drag saved $cx1,$cy1-$cx2,$cy2"; continue; }
  clipShows "$name: long drag" BIG.PCX "$cx1" "$cy1" "$cx2" "$cy2" "${held[$name]}"
  pic crop "$work/held-${held[$name]}.ppm" $((cx1 - 40)) $((cy1 - 40)) $((cx1 - 9)) $((cy1 - 9)) "$work/near-p.ppm"
  pic crop "$work/held-${held[$name]}.ppm" $((cx2 - 40)) $((cy2 - 40)) $((cx2 - 9)) $((cy2 - 9)) "$work/near-m.ppm"
  read -r px py <<<"$(pic find "$s-again.png" "$work/near-p.ppm")"
  read -r mx my <<<"$(pic find "$s-far.png" "$work/near-m.ppm")"
  [ "$px" != none ] && [ "$mx" != none ] || { fail "$name: the picture around the corners is not in view ($px $mx)"; continue; }
  # Window origin from the start shot (scroll 0, 0); the corner's row and column in the window.
  wx=$((px - (cx1 - 40))) wy=$((py - (cy1 - 40)))
  col=$((mx + 40 - wx)) row=$((my + 40 - wy))
  viewW=$((2 * cx1)) viewH=$((2 * cy1))
  [ "$col" -le $((viewW - 1)) ] && [ "$col" -ge $((viewW - 16)) ] ||
    fail "$name: after the drag the corner is in window column $col of $viewW"
  [ "$row" = $((viewH - 4)) ] || [ "$row" = $((viewH - 3)) ] ||
    fail "$name: after the drag the corner is in window row $row, not four above the bottom of $viewH"
done

[ "$fails" = 0 ] && echo "user_clip: all passed"
exit $((fails > 0))
