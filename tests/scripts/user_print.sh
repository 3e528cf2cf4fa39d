#!/usr/bin/env bash
# Printing as a user does: Page Setup, Choose printer and Print from the File
# menu, with the printer's byte stream written to a file by the port. Each
# whole stream is compared byte for byte with the one worked out from the
# printer family's commands and the ordered dither (lib/printout.py).
source "$(dirname "$0")/lib/user.sh" "$1"

expect() { python3 "$libDir/printout.py" expect "$@"; }
cancelled() { python3 "$libDir/printout.py" cancelled "$@"; }

# A 320 x 200 picture of the sixteen file colours in a pattern that changes
# along both axes, so that a turned or mirrored page shows.
python3 - "$work/pattern.ppm" "${fileColours[@]}" <<'PY'
import sys
colours = [bytes.fromhex(c) for c in sys.argv[2:]]
w, h = 320, 200
rows = b''.join(colours[(x // 20 + 3 * (y // 25)) % 16] for y in range(h) for x in range(w))
open(sys.argv[1], 'wb').write(b'P6\n%d %d\n255\n' % (w, h) + rows)
PY
ppmtopcx -planes 4 "$work/pattern.ppm" >"$drive/PATTERN.PCX" 2>/dev/null
# 800 pixels wide: wider than the page at 240 dots per inch.
pgmramp -lr 800 60 | pamdepth 15 | pamdepth 255 | pgmtoppm white >"$work/wide.ppm"
ppmtopcx "$work/wide.ppm" >"$drive/WIDE.PCX" 2>/dev/null
make256 GRAD256.PCX 320x200
pcxtoppm "$drive/GRAD256.PCX" >"$work/grad256.ppm" 2>/dev/null

# The first file of the letter, loaded from the File menu (Continue past a
# colour warning); the File menu stays open after it.
load() { printf '%s\n' "key Alt+F" "key Enter" "key Tab" "key Alt+$1" "key Enter" "key o" "key Alt+F"; }
# Choose printer: model n of the list, then the keys given (ports), then Ok.
choose() {
  local n=$1; shift
  printf '%s\n' "key c" "key Home"
  local i
  for ((i = 0; i < n; i++)); do echo "key Down"; done
  for k in "$@"; do echo "key $k"; done
  echo "key o"
}
landscape=("key p" "key l" "key Enter")
# Print, Continue in "Get printer ready.", and time for the job's polls.
print=("key r" "key o" "ticks 4000")
quit=("key Esc" "key Esc" "key y")
printed() { cat "$drive/LPT1.PRN" 2>/dev/null; }
job() {   # job NAME MACHINE SWITCH LINE...: a run with a fresh LPT1.PRN and no kept settings
  local name=$1; shift
  rm -f "$drive"/*.PRN
  rm -rf "$XDG_CONFIG_HOME"
  play "$@"
  expectExit "$name" 0
}
same() { cmp -s "$1" "$2"; }

mapfile -t loadP < <(load P)
mapfile -t loadW < <(load W)
mapfile -t loadG < <(load G)
mapfile -t fx < <(choose 3)
mapfile -t laser < <(choose 13)
mapfile -t rx < <(choose 2)

# Whole jobs, byte for byte: name, machine, switch, picture, model, orientation,
# storage of the page, and the script between loading and printing.
while read -r name machine switch picture load model orient storage; do
  case $model in 3) mapfile -t pick < <(choose 3) ;; 13) mapfile -t pick < <(choose 13) ;; 2) mapfile -t pick < <(choose 2) ;; esac
  setup=("${pick[@]}")
  [ "$orient" = 1 ] && setup+=("${landscape[@]}")
  declare -n loadLines="$load"
  job "$name" "$machine" "$switch" "${loadLines[@]}" "${setup[@]}" "${print[@]}" "${quit[@]}" || continue
  expect "$work/$picture.ppm" "$model" "$orient" "$storage" "$work/expected.bin"
  if [ ! -s "$drive/LPT1.PRN" ]; then fail "$name: nothing was printed"; continue; fi
  same "$drive/LPT1.PRN" "$work/expected.bin" ||
    fail "$name: the stream differs ($(stat -c %s "$drive/LPT1.PRN") bytes, expected $(stat -c %s "$work/expected.bin"))"
done <<'EOF_JOBS'
EpsonFX adapter=vga - pattern loadP 3 0 expanded
EpsonFX-conventional adapter=vga,ems=no - pattern loadP 3 0 conventional
LaserJet-portrait adapter=vga - pattern loadP 13 0 expanded
LaserJet-landscape adapter=vga - pattern loadP 13 1 expanded
LaserJet-small-heap adapter=vga,memory=320 - pattern loadP 13 0 expanded
EpsonRX-wide adapter=vga - wide loadW 2 0 expanded
EpsonFX-256 adapter=vga /MC grad256 loadG 3 0 expanded
EOF_JOBS

expect "$work/pattern.ppm" 3 0 expanded "$work/fx.bin"
expect "$work/pattern.ppm" 13 0 expanded "$work/laser.bin"

# Without expanded memory the LaserJet page would need more heap than there is:
# the job says so and prints nothing.
job "no memory" adapter=vga,memory=320,ems=no - "${loadP[@]}" "${laser[@]}" "key r" "key o" \
  "shot $work/nomem.png" "key Esc" "key Enter" "shot $work/nomem2.png" "key c" "ticks 50" "${quit[@]}" && {
  [ -s "$drive/LPT1.PRN" ] && fail "no memory: something was printed"
  same "$work/nomem.png" "$work/nomem2.png" || fail "no memory: the box closed on a key other than C"
}

# Cancel while rendering sends nothing; Cancel in "Get printer ready." opens no page.
job "cancel rendering" adapter=vga - "${loadP[@]}" "${fx[@]}" "key r" "key o" "ticks 20" "key c" "ticks 400" "${quit[@]}" &&
  [ -s "$drive/LPT1.PRN" ] && fail "cancel while rendering: bytes were sent"
job "cancel ready" adapter=vga - "${loadP[@]}" "${fx[@]}" "key r" "shot $work/ready.png" "key Esc" \
  "shot $work/after-ready.png" "ticks 400" "${quit[@]}" && {
  [ -e "$drive/LPT1.PRN" ] && fail "Cancel in the ready question: the port was used"
  same "$work/ready.png" "$work/after-ready.png" && fail "Esc did not answer the ready question"
}

# Cancel while printing: the bands so far, then the form feed.
job "cancel printing" adapter=vga - "${loadP[@]}" "${fx[@]}" "key r" "key o" "ticks 205" "key c" "ticks 400" "${quit[@]}" &&
  [ "$(cancelled "$drive/LPT1.PRN" "$work/fx.bin" 1)" = yes ] || fail "cancel while printing: not the first bands and a form feed"

# Pause, a second P, Continue: the page comes out whole. Paused, Pause is dimmed
# and Continue plain; a second P changes nothing.
job "pause" adapter=vga - "${loadP[@]}" "${laser[@]}" "key r" "key o" "ticks 205" "shot $work/printing.png" \
  "key p" "shot $work/paused.png" "key p" "shot $work/paused2.png" "key o" "ticks 3000" "${quit[@]}" && {
  same "$drive/LPT1.PRN" "$work/laser.bin" || fail "pause: the page differs after Continue"
  same "$work/printing.png" "$work/paused.png" && fail "pause: the box did not change"
  same "$work/paused.png" "$work/paused2.png" || fail "pause: a second P changed the box"
}
# C while paused resumes and cancels; the page is still ejected.
job "cancel paused" adapter=vga - "${loadP[@]}" "${laser[@]}" "key r" "key o" "ticks 300" "key p" "key c" \
  "ticks 3000" "${quit[@]}" &&
  [ "$(cancelled "$drive/LPT1.PRN" "$work/laser.bin" 9)" = yes ] || fail "cancel while paused: not the first rows and the page end"

# A printer that is off line: nothing is sent and the engine's text is shown
# until answered; Continue tries again, Cancel gives up.
job "offline" adapter=vga,lpt1status=80 - "${loadP[@]}" "${fx[@]}" "key r" "key o" "ticks 205" \
  "shot $work/offline.png" "key o" "ticks 5" "shot $work/offline2.png" "key c" "ticks 50" "${quit[@]}" && {
  [ -s "$drive/LPT1.PRN" ] && fail "offline: bytes were sent"
  same "$work/offline.png" "$work/offline2.png" || fail "offline: Continue did not show the error again"
}

# Esc in the printer dialog keeps "no printer chosen": Print says so, only
# Cancel closes that box, and nothing is printed.
job "no printer" adapter=vga - "${loadP[@]}" "key c" "key End" "key Esc" "key r" "shot $work/noprinter.png" \
  "key o" "ticks 300" "shot $work/noprinter2.png" "key c" "${quit[@]}" && {
  [ -e "$drive/LPT1.PRN" ] && fail "no printer: the port was used"
  same "$work/noprinter.png" "$work/noprinter2.png" || fail "no printer: the box did not wait for Cancel"
}

# Ports: COM2 by its key; 3 chooses no port; L then O brings back LPT1.
job "COM2" adapter=vga - "${loadP[@]}" "${fx[@]/key o/key 2}" "key 3" "key o" "${print[@]}" "${quit[@]}" && {
  same "$drive/COM2.PRN" "$work/fx.bin" || fail "COM2: the stream did not go to COM2 whole"
  [ -e "$drive/LPT1.PRN" ] && fail "COM2: LPT1 was used"
}
job "back to LPT1" adapter=vga - "${loadP[@]}" "${fx[@]/key o/key 2}" "key o" "key c" "key l" "key o" \
  "${print[@]}" "${quit[@]}" && { same "$drive/LPT1.PRN" "$work/fx.bin" || fail "L, O: not printed on LPT1"; }

# Page setup: Right then Left shows the start again; Esc after a change keeps
# portrait, so the LaserJet page comes out in portrait.
job "page setup" adapter=vga - "${loadP[@]}" "${laser[@]}" "key p" "shot $work/setup1.png" "key Right" \
  "shot $work/setup2.png" "key Left" "shot $work/setup3.png" "key l" "key Esc" "${print[@]}" "${quit[@]}" && {
  same "$work/setup1.png" "$work/setup3.png" || fail "page setup: Right, Left is not the start"
  same "$work/setup1.png" "$work/setup2.png" && fail "page setup: Right changed nothing"
  same "$drive/LPT1.PRN" "$work/laser.bin" || fail "page setup: Esc did not keep portrait"
}

[ "$fails" = 0 ] && echo "user_print: all passed"
exit $((fails > 0))
