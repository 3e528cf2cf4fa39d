#!/usr/bin/env bash
# Settings kept between runs and the host menu shell, as a user meets them: the
# trailer of VANTOLY.EXE (first run, later runs, time stamp, read-only and broken
# files), the configuration file without a program file, and a run under the
# host shell (its video and mouse preferences, the return notice, its block).
source "$(dirname "$0")/lib/common.sh" "$1"

home="$work/c"
mkdir -p "$home"
exe="$home/VANTOLY.EXE"
settings="$XDG_CONFIG_HOME/vantoly/settings"

# hexOf FILE [OFFSET [COUNT]]: the bytes as hex.
hexOf() { od -An -v -tx1 -j "${2:-0}" ${3:+-N "$3"} "$1" 2>/dev/null | tr -d ' \n'; }
# programFile PAGES LASTPAGE SIZE [TRAILER-HEX]: VANTOLY.EXE with that header, an old time stamp.
programFile() {
  python3 - "$exe" "$1" "$2" "$3" "${4:-}" <<'PY'
import struct, sys
path, pages, last, size, trailer = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
data = bytearray(b'\x90' * size)
data[0:6] = b'MZ' + struct.pack('<HH', last, pages)
open(path, 'wb').write(bytes(data) + bytes.fromhex(trailer))
PY
  touch -d '2021-03-04 05:06:08' "$exe"
}
stamp() { stat -c %Y "$1"; }
lines() { grep -c . "$work/err"; }

# --- the trailer of the program file --------------------------------------------
programFile 3 0 1536
runLines "adapter=vga" - "${quit[@]}"
[ "$rc" = 0 ] || fail "first run: exit $rc ($(cat "$work/err"))"
[ "$(stat -c %s "$exe")" = 1542 ] || fail "first run: the file is $(stat -c %s "$exe") bytes, not 1536 + 6"
[ "$(hexOf "$exe" 1536)" = 0000ffff0000 ] || fail "first run wrote $(hexOf "$exe" 1536), not 0, -1, 0"
[ "$(stamp "$exe")" = "$(date -d '2021-03-04 05:06:08' +%s)" ] || fail "first run changed the time stamp"
[ ! -e "$settings" ] || fail "a program file present, yet the configuration file was written"

# Printer 3 on port 1 (landscape) kept by one run is read by the next and kept again.
programFile 2 100 612 010003000100
runLines "adapter=vga" - "${quit[@]}"
[ "$rc" = 0 ] || fail "second run: exit $rc"
[ "$(hexOf "$exe" 612)" = 010003000100 ] || fail "second run: trailer $(hexOf "$exe" 612), not 1, 3, 1"
[ "$(stat -c %s "$exe")" = 618 ] || fail "second run: the file grew"
[ "$(stamp "$exe")" = "$(date -d '2021-03-04 05:06:08' +%s)" ] || fail "second run changed the time stamp"

# Chosen in the dialogs of one run (Epson FX on LPT2, landscape), the settings
# are written at exit, and the next run's printer dialog starts from them: one
# step down and Ok gives the model after the Epson FX, still on LPT2.
programFile 3 0 1536
runLines "adapter=vga" - "key Alt+F" "key c" "key Home" "key Down" "key Down" "key Down" "key p" "key o" \
  "key p" "key l" "key Enter" "key Esc" "${quit[@]}"
[ "$(hexOf "$exe" 1536)" = 010003000100 ] || fail "dialogs: trailer $(hexOf "$exe" 1536), not 1, 3, 1"
runLines "adapter=vga" - "key Alt+F" "key c" "key Down" "key o" "key Esc" "${quit[@]}"
[ "$(hexOf "$exe" 1536)" = 010004000100 ] || fail "dialogs: the next run wrote $(hexOf "$exe" 1536), not 1, 4, 1"

# A read-only program file: the program runs and quits as ever, says why once,
# and leaves the file alone.
programFile 2 0 1024 010003000100
chmod 444 "$exe"
before=$(hexOf "$exe")
runLines "adapter=vga" - "${quit[@]}"
[ "$rc" = 0 ] || fail "read-only: exit $rc"
[ "$(lines)" = 1 ] && grep -q 'VANTOLY.EXE.*read-only' "$work/err" || fail "read-only: stderr '$(cat "$work/err")'"
[ "$(hexOf "$exe")" = "$before" ] || fail "read-only: the file changed"
chmod 644 "$exe"

# A trailer of three bytes is none: the defaults, then six bytes whole.
programFile 2 0 1024 010003
runLines "adapter=vga" - "${quit[@]}"
[ "$(hexOf "$exe" 1024)" = 0000ffff0000 ] || fail "short trailer: wrote $(hexOf "$exe" 1024)"

# A file of that name that is no program file (or shorter than its header) is never written.
for kind in text short; do
  if [ "$kind" = text ]; then printf 'not a program at all' >"$exe"; else programFile 9 0 1024; fi
  before=$(hexOf "$exe")
  runLines "adapter=vga" - "${quit[@]}"
  [ "$rc" = 0 ] || fail "$kind: exit $rc"
  [ "$(hexOf "$exe")" = "$before" ] || fail "$kind: the file changed"
  grep -q 'VANTOLY.EXE' "$work/err" || fail "$kind: nothing said on stderr"
done
rm -f "$exe"

# --- the configuration file ------------------------------------------------------
runLines "adapter=vga" - "${quit[@]}"
[ "$(hexOf "$settings")" = 0000ffff0000 ] || fail "configuration file: '$(hexOf "$settings")'"
printf '\x01\x00\x03\x00\x01\x00' >"$settings"
runLines "adapter=vga" - "${quit[@]}"
[ "$(hexOf "$settings")" = 010003000100 ] || fail "configuration file not read back: $(hexOf "$settings")"
printf '\x05\x00\x20\x00\x09\x00' >"$settings"
runLines "adapter=vga" - "${quit[@]}"
[ "$(hexOf "$settings")" = 0000ffff0000 ] || fail "out-of-range values kept: $(hexOf "$settings")"
[ "$(ls "$XDG_CONFIG_HOME/vantoly")" = settings ] || fail "left behind: $(ls "$XDG_CONFIG_HOME/vantoly")"

# --- the host menu shell -----------------------------------------------------------
host="$work/host"
# hostFile SIGNATURE BYTE2 BYTE6: the shell's signature and an 8-byte block.
hostFile() { printf "%s\\x00\\x00\\x$2\\x07\\x07\\x00\\x$3\\x00" "$1" >"$host"; }

# Without a host the screen goes back to text mode (640x400) at exit; under
# it the main screen stays in graphics with the return notice.
exitScreen=("shot $work/main.png" "${quit[@]}" "shot $work/exit.png")
runLines "adapter=vga" /C "${exitScreen[@]}"
[ "$(pngSize "$work/exit.png")" = 640x400 ] || fail "no host: exit screen $(pngSize "$work/exit.png")"
for signature in TfdeySem OtherSig; do
  hostFile "$signature" 00 00
  VANTOLY_HOST="$host" runLines "adapter=vga" /C "${exitScreen[@]}"
  [ "$rc" = 0 ] || fail "$signature: exit $rc ($(cat "$work/err"))"
  if [ "$signature" = TfdeySem ]; then
    [ "$(pngSize "$work/exit.png")" = 320x200 ] || fail "host: exit screen $(pngSize "$work/exit.png")"
    same main exit && fail "host: no return notice"
    [ "$(hexOf "$host" 8)" = 0000a00004001000 ] || fail "host: block after the run $(hexOf "$host" 8)"
  else
    [ "$(pngSize "$work/exit.png")" = 640x400 ] || fail "other signature: taken for the host"
    [ "$(hexOf "$host" 8)" = 0000000707000000 ] || fail "other signature: block changed"
  fi
done
# The notice, kept to look at.
hostFile TfdeySem 02 14
VANTOLY_HOST="$host" runLines "adapter=vga" - "${exitScreen[@]}"
[ -n "${VT_KEEP:-}" ] && cp "$work/exit.png" "$VT_KEEP/returning.png"

# Video preferences against the switches: name machine switch byte2 size.
prefs=(
  "mono-on-vga vga  -  01 640x480"
  "mono-on-ega ega  -  01 640x200"
  "cga         vga  /V a2 320x200"
  "ega         vga  /V 03 640x350"
  "vga         vga  /C 04 640x480"
  "none        vga  /C a0 320x200"
  "other       vga  /C 05 320x200"
)
for row in "${prefs[@]}"; do
  read -r name machine sw byte2 size <<<"$row"
  hostFile TfdeySem "$byte2" 14
  VANTOLY_HOST="$host" runLines "adapter=$machine" "$sw" "shot $work/pref.png" "${quit[@]}"
  [ "$(pngSize "$work/pref.png")" = "$size" ] || fail "preference $name: $(pngSize "$work/pref.png"), not $size"
done

# The mouse: a click on Exit asks the quit question only when the mouse is used.
# name host-byte6 machine switch used
mice=(
  "no-host            -  adapter=vga          /C         yes"
  "no-host-nomouse    -  adapter=vga          /C/NOMOUSE no"
  "host-bit-clear     10 adapter=vga          /C         no"
  "host-nomouse       14 adapter=vga          /C/NOMOUSE yes"
  "host-no-driver     14 adapter=vga,mouse=no /C         no"
)
for row in "${mice[@]}"; do
  read -r name byte6 machine sw used <<<"$row"
  lines=("shot $work/before.png" "click 22 141" "shot $work/after.png" "key Esc" "key y")
  if [ "$byte6" = - ]; then
    runLines "$machine" "$sw" "${lines[@]}" "key Esc" "key y"
  else
    hostFile TfdeySem 02 "$byte6"
    VANTOLY_HOST="$host" runLines "$machine" "$sw" "${lines[@]}" "key Esc" "key y"
  fi
  [ "$rc" = 0 ] || fail "mouse $name: exit $rc"
  if same before after; then got=no; else got=yes; fi
  [ "$got" = "$used" ] || fail "mouse $name: used $got, expected $used"
done

# A host file that cannot be read is a bad setting.
VANTOLY_HOST="$work/missing" runLines "adapter=vga" - "${quit[@]}"
[ "$rc" = 1 ] && grep -q 'VANTOLY_HOST' "$work/err" || fail "missing host file: exit $rc, '$(cat "$work/err")'"

finish settings_host
