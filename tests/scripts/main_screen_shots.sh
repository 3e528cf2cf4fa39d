#!/usr/bin/env bash
# The main screen as a user sees it in all eleven video modes (reached through the
# Video dialog on a VGA): the mode's size, the menu panel in its face colour, the
# work area, and hint text in the message line. With VANTOLY_SHOT_DIR set the
# shots are kept there to look at.
source "$(dirname "$0")/lib/common.sh" "$1"

play() { runLines adapter=vga - "$@"; }

# Prints "OK" or what is wrong with a shot: size, panel colour, work area, message line.
inspect() {
  pngtopnm "$1" >"$work/shot.ppm" 2>/dev/null || { echo "unreadable"; return; }
  python3 - "$work/shot.ppm" "$2" "$3" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4]
want_w, want_h = map(int, sys.argv[2].split('x'))
kind = sys.argv[3]
def at(x, y):
    i = (y * w + x) * 3
    return tuple(pix[i:i + 3])
if (w, h) != (want_w, want_h):
    print(f'size {w}x{h}, expected {want_w}x{want_h}'); sys.exit()
problems = []
# The panel left of the buttons: its face colour is role 4 of the mode.
face = at(4, h // 2)
expected = {'two': (255, 255, 255), 'cga': (85, 255, 255)}.get(kind)
if expected and face != expected:
    problems.append(f'panel face {face}, expected {expected}')
if not expected and not (face[2] > 150 and face[0] < 60 and face[1] < 60):
    problems.append(f'panel face {face} is not blue')
# Between the panel and the work area's middle the row crosses the work area's frame.
if all(at(x, h // 2) == face for x in range(4, w * 3 // 5)):
    problems.append('work area not drawn')
# The message line holds the hint: more than one colour along its middle row.
row = h - h // 20
colours = {at(x, row) for x in range(w // 4, w - 8)}
if len(colours) < 2:
    problems.append('message line without text')
# The left edge and the bottom row of the screen belong to the frame, never black all along.
if all(at(0, y) == (0, 0, 0) for y in range(h // 4, h // 2)):
    problems.append('left frame missing')
print('; '.join(problems) if problems else 'OK')
PY
}

names=(CGAMed CGAHigh EGALow EGAMed EGAHigh MCGAHigh MCGA256 VGALow VGAMed1 VGAMed2 VGAHigh)
sizes=(320x200 640x200 320x200 640x200 640x350 640x480 320x200 320x200 640x200 640x350 640x480)
kinds=(cga two ega ega ega two vga ega ega ega ega)
for row in $(seq 0 10); do
  moves=()
  for ((i = 0; i < row; i++)); do moves+=("key Down"); done
  shot="$work/${names[$row]}.png"
  play "key Alt+V" "key Home" "${moves[@]}" "key Enter" "shot $shot" "key Esc" "key y"
  [ "$rc" = 0 ] || { fail "${names[$row]}: exit $rc ($(head -c 200 "$work/err"))"; continue; }
  verdict=$(inspect "$shot" "${sizes[$row]}" "${kinds[$row]}")
  [ "$verdict" = OK ] || fail "${names[$row]}: $verdict"
  if [ -n "${VANTOLY_SHOT_DIR:-}" ]; then cp "$shot" "$VANTOLY_SHOT_DIR/main-screen-${names[$row]}.png"; fi
done

# Straight from the switches, without the dialog.
for s in "/V 640x480 ega" "/E 640x350 ega" "/EM 640x200 ega" "/EL 320x200 ega" "/MC 320x200 vga" "/C 320x200 cga"; do
  set -- $s
  printf '%s\n' "${titleKeys[@]}" "shot $work/switch.png" "key Esc" "key y" >"$work/run.script"
  VANTOLY_MACHINE="adapter=vga" VANTOLY_SCRIPT="$work/run.script" "$prog" "$1" >/dev/null 2>"$work/err" </dev/null
  rc=$?
  [ "$rc" = 0 ] || { fail "$1: exit $rc"; continue; }
  verdict=$(inspect "$work/switch.png" "$2" "$3")
  [ "$verdict" = OK ] || fail "$1: $verdict"
done

finish "main screen shots"
