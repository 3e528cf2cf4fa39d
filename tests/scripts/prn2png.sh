#!/usr/bin/env bash
# vantoly-prn2png from the command line: exit codes, --list, --printer,
# --true-aspect and --scale, the pictures it names and those it leaves alone.
source "$(dirname "$0")/lib/common.sh" "$1"
tool="$(dirname "$prog")/vantoly-prn2png"

run() {
  "$tool" "$@" >"$work/out" 2>"$work/err" </dev/null
  rc=$?
}

# pbmDots FILE: the picture as text rows of 0 (white) and 1 (black).
pbmDots() { pngtopnm "$1" 2>/dev/null | pnmtoplainpnm | tail -n +3 | tr -d ' \n'; }

# Nine-pin, 120 x 72 dpi, with the tab stop that only that family sets: two
# pages of one band of 3 columns, 8 rows each. Page 1: top and bottom dots of
# column 0, all of column 2; page 2: the middle of column 1.
open9='\x1b3\x18\x1bU1\x0f\x1bD\x11\x00\r\t'
printf "$open9"'\x1bL\x03\x00\x81\x00\xff\r\n\x0c' >"$work/two.prn"
printf "$open9"'\x1bL\x03\x00\x00\x18\x00\r\n\x0c' >>"$work/two.prn"
# The same band under ESC Z: nine-pin 240 x 72 or the LQ's 240 x 60.
printf '\x1b3\x18\x1bU1\r\x1bZ\x03\x00\x81\x00\xff\r\n\x0c' >"$work/z.prn"

# --- --list -------------------------------------------------------------------
run --list
[ "$rc" = 0 ] || fail "--list: exit $rc"
[ "$(wc -l <"$work/out")" = 15 ] || fail "--list: $(wc -l <"$work/out") lines"
grep -q '^ 0  Epson 9 Pin Generic  *120 x 72 dpi' "$work/out" || fail "--list: no first model"
grep -q '^14  HP DeskJet  *300 x 300 dpi' "$work/out" || fail "--list: no last model"

# --- two pages, one pixel a dot -------------------------------------------------
touch "$work/two-3.png" "$work/two.png"
run "$work/two.prn"
[ "$rc" = 0 ] || fail "two pages: exit $rc ($(cat "$work/err"))"
[ "$(pngSize "$work/two-1.png")" = 3x8 ] || fail "page 1 is $(pngSize "$work/two-1.png")"
[ "$(pngSize "$work/two-2.png")" = 3x8 ] || fail "page 2 is $(pngSize "$work/two-2.png")"
[ "$(pbmDots "$work/two-1.png")" = "101001001001001001001101" ] || fail "page 1 dots $(pbmDots "$work/two-1.png")"
[ "$(pbmDots "$work/two-2.png")" = "000000000010010000000000" ] || fail "page 2 dots $(pbmDots "$work/two-2.png")"
grep -q 'two-1.png: 3 x 8 dots at 120 x 72 dpi' "$work/out" || fail "no line for page 1"
grep -qx 'printer: Epson 9 Pin Generic, Epson MX (NinePinFamily)' "$work/out" || fail "printer line: $(tail -1 "$work/out")"
[ -s "$work/two-3.png" ] && fail "an unrelated BASE-3.png was written"
[ -s "$work/two.png" ] && fail "an unrelated BASE.png was written"
[ "$(ls "$work" | grep -c XXXX)" = 0 ] || fail "a temporary file was left"

# An explicit BASE, and the model by index.
run --printer 3 "$work/two.prn" "$work/out/page" 
[ "$rc" = 1 ] || fail "BASE in a missing folder: exit $rc"
mkdir -p "$work/pics"
run --printer 3 "$work/two.prn" "$work/pics/page"
[ "$rc" = 0 ] || fail "--printer 3: exit $rc"
[ -s "$work/pics/page-2.png" ] || fail "--printer 3: no page-2.png"
grep -q '^printer: Epson FX$' "$work/out" || fail "--printer 3: $(tail -1 "$work/out")"

# The standard input, with BASE given.
"$tool" - "$work/piped" <"$work/two.prn" >"$work/out" 2>&1 || fail "from the standard input: exit $?"
cmp -s "$work/two-2.png" "$work/piped-2.png" || fail "from the standard input: another page 2"
# The resolution goes with the picture: 120 x 72 dpi is 4724 x 2835 pixels a metre.
python3 - "$work/two-1.png" <<'PY' || fail "page 1 carries no 120 x 72 dpi"
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = data.find(b'pHYs')
sys.exit(0 if at > 0 and struct.unpack('>IIB', data[at + 4:at + 13]) == (4724, 2835, 1) else 1)
PY

# --- telling apart by resolution ------------------------------------------------
run "$work/z.prn"
[ "$rc" = 1 ] || fail "ESC Z without --printer: exit $rc"
grep -q -- '--printer' "$work/err" || fail "ESC Z: no hint at --printer: $(cat "$work/err")"
[ -e "$work/z-1.png" ] && fail "ESC Z: a picture written without knowing the printer"
for name in "epson lq" "EPSON LQ" "--printer=Epson LQ" 6; do
  if [ "${name#--}" != "$name" ]; then run "$name" "$work/z.prn"; else run --printer "$name" "$work/z.prn"; fi
  [ "$rc" = 0 ] || fail "--printer '$name': exit $rc ($(cat "$work/err"))"
done
# 240 x 60 dpi: true proportions stretch the 8 rows to 32.
run --printer "Epson LQ" --true-aspect "$work/z.prn" "$work/lq"
[ "$(pngSize "$work/lq-1.png")" = 3x32 ] || fail "--true-aspect: $(pngSize "$work/lq-1.png")"
run --printer "Epson RX" --true-aspect "$work/z.prn" "$work/rx"
[ "$(pngSize "$work/rx-1.png")" = 3x27 ] || fail "--true-aspect at 240 x 72: $(pngSize "$work/rx-1.png")"
run --printer "Epson MX" "$work/z.prn"
[ "$rc" = 1 ] || fail "ESC Z on the Epson MX: exit $rc"
grep -q 'unknown command at offset 7: 1B 5A 03 00' "$work/err" || fail "ESC Z on the MX: $(cat "$work/err")"

# --- --scale ----------------------------------------------------------------------
run --scale 2 "$work/two.prn" "$work/half"
[ "$rc" = 0 ] || fail "--scale 2: exit $rc"
[ "$(pngSize "$work/half-1.png")" = 2x4 ] || fail "--scale 2: $(pngSize "$work/half-1.png")"
run --scale=3 --true-aspect "$work/two.prn" "$work/third"
[ "$(pngSize "$work/third-1.png")" = 1x5 ] || fail "--scale 3 --true-aspect: $(pngSize "$work/third-1.png")"

# --- bad input: exit 1 ----------------------------------------------------------
run "$work/missing.prn"
[ "$rc" = 1 ] || fail "missing file: exit $rc"
printf "$open9"'\x1bL\x03\x00\x81\x00\xff\r\n\x1bz\x05' >"$work/bad.prn"
run "$work/bad.prn"
[ "$rc" = 1 ] || fail "unknown command: exit $rc"
grep -q 'unknown command at offset 22: 1B 7A 05' "$work/err" || fail "unknown command: $(cat "$work/err")"
[ "$(pngSize "$work/bad-1.png")" = 3x8 ] || fail "unknown command: the page so far is $(pngSize "$work/bad-1.png")"
printf "$open9"'\x1bL\x03\x00\x81' >"$work/cut.prn"
run "$work/cut.prn"
[ "$rc" = 1 ] || fail "cut stream: exit $rc"
grep -q 'ends inside the command at offset 13: 1B 4C 03 00 81' "$work/err" || fail "cut stream: $(cat "$work/err")"
[ "$(pbmDots "$work/cut-1.png")" = "100000000000000000000100" ] || fail "cut stream: dots $(pbmDots "$work/cut-1.png")"
: >"$work/empty.prn"
run "$work/empty.prn"
[ "$rc" = 1 ] || fail "empty file: exit $rc"

# A stream named like one of its own pictures is not replaced by it.
cp "$work/two.prn" "$work/self-1.png"
run "$work/self-1.png" "$work/self"
[ "$rc" = 1 ] || fail "stream named as its picture: exit $rc"
cmp -s "$work/two.prn" "$work/self-1.png" || fail "the stream was replaced by its picture"

# --- bad usage: exit 2 ----------------------------------------------------------
for args in "" "-" "--printer" "--printer Brother $work/two.prn" "--printer 15 $work/two.prn" "--scale 0 $work/two.prn" \
            "--scale x $work/two.prn" "--frobnicate $work/two.prn" "$work/two.prn a b"; do
  # shellcheck disable=SC2086
  run $args
  [ "$rc" = 2 ] || fail "'$args': exit $rc"
  [ -s "$work/err" ] || fail "'$args': nothing said"
done
run --help
[ "$rc" = 0 ] || fail "--help: exit $rc"
grep -q -- '--true-aspect' "$work/out" || fail "--help: no --true-aspect"

finish prn2png
