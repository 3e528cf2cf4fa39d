#!/usr/bin/env bash
# Random keys and clicks through the main loop, its menus and dialogs, with a
# picture loaded, in every mode family: the program must neither crash nor
# hang (it ends with 0 after a confirmed quit or 250 when the script runs out
# while it waits for a key).
source "$(dirname "$0")/lib/common.sh" "$1"

mkdir -p "$work/pics"
convert -size 700x500 gradient:green-yellow -fill navy -draw "circle 350,250 350,60" \
  -type palette -colors 64 "PCX:$work/pics/PIC.PCX" || { echo "cannot make the picture"; exit 1; }

for seed in 1 2 3; do
  python3 - "$seed" >"$work/keys$seed.script" <<'PY'
import random, sys
r = random.Random(int(sys.argv[1]))
keys = ['Up', 'Down', 'Left', 'Right', 'PgUp', 'PgDn', 'Home', 'End', 'Tab', 'Shift+Tab', 'Enter',
        'F10', 'Alt+F', 'Alt+C', 'Alt+V', 'o', 'c', 'n', 'Space', 'F1', 'F9', 'Ctrl+Left',
        'Ctrl+Right', 'Ctrl+PgUp', 'Ctrl+PgDn']
# Past the title screen, then load the picture (File, Load, the list, Load,
# Continue past a colour warning).
print('\n'.join(['key Space', 'key Space', 'key Alt+F', 'key Enter', 'key Tab', 'key Tab', 'key Enter', 'key o']))
for _ in range(300):
    roll = r.random()
    if roll < 0.05:
        print('key Esc'); print('key n')          # the quit question, answered No
    elif roll < 0.15:
        print(f'click {r.randrange(640)} {r.randrange(480)}')
    else:
        print('key ' + r.choice(keys))
PY
done

for mode in "vga -" "vga /C" "vga /MC" "ega -" "ega /EL" "cga -" "mcga -"; do
  read -r adapter switch <<<"$mode"
  args=()
  [ "$switch" != "-" ] && args=("$switch")
  for seed in 1 2 3; do
    (cd "$work/pics" && VANTOLY_MACHINE="adapter=$adapter" VANTOLY_DRIVES="C=$work/pics" \
      VANTOLY_SCRIPT="$work/keys$seed.script" timeout 120 "$prog" "${args[@]}" >/dev/null 2>"$work/err")
    rc=$?
    # 250 is also what a program stuck for a virtual hour ends with; only the
    # script running out while the program waits for a key is a clean end.
    if [ "$rc" = 250 ]; then
      grep -q "the script ended while the program waits for input" "$work/err" ||
        fail "$mode, seed $seed: stopped without waiting for input ($(head -c 300 "$work/err"))"
    elif [ "$rc" != 0 ]; then
      fail "$mode, seed $seed: exit $rc ($(head -c 300 "$work/err"))"
    fi
  done
done

finish "modes_random"
