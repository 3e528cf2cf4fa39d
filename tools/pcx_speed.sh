#!/usr/bin/env bash
# Times loading a 4000 x 3000 photo-like picture as a user does, against netpbm's
# pcxtoppm on the same file, side by side in one run: the whole program (Release
# build) running a script that loads the picture through the dialog, minus the
# same run with a script that cancels the dialog instead. The pictures are an
# ImageMagick plasma fractal reduced to 256 colours and its 16-colour netpbm
# copy (four planes), made once into $VANTOLY_SPEED_DIR (/tmp/vantoly-pcx-speed).
# Each figure is the best of $VANTOLY_SPEED_RUNS runs (9); the peak resident
# size of the load is shown beside it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/release"
dir="${VANTOLY_SPEED_DIR:-/tmp/vantoly-pcx-speed}"
runs="${VANTOLY_SPEED_RUNS:-9}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 --target vantoly >/dev/null
prog="$build/vantoly"

mkdir -p "$dir/eight" "$dir/four"
if [ ! -s "$dir/eight/PHOTO.PCX" ]; then
  convert -seed 7 -size 4000x3000 plasma:fractal -colors 256 "PCX:$dir/eight/PHOTO.PCX"
fi
if [ ! -s "$dir/four/PHOTO.PCX" ]; then
  pcxtoppm "$dir/eight/PHOTO.PCX" 2>/dev/null | pnmquant 16 2>/dev/null | ppmtopcx 2>/dev/null >"$dir/four/PHOTO.PCX"
fi

# The dialog lists C: and PHOTO; the load of an 8-bit picture in a 16-colour mode
# asks about the colours first.
open=("key Alt+F" "key Enter" "key Tab" "key Down")
quit=("key Esc" "key y")
printf '%s\n' "${open[@]}" "key Enter" "${quit[@]}" >"$dir/load.script"
printf '%s\n' "${open[@]}" "key Enter" "key o" "${quit[@]}" >"$dir/load-warned.script"
printf '%s\n' "${open[@]}" "key Esc" "key Esc" "${quit[@]}" >"$dir/cancel.script"

# best MILLISECONDS-VARIABLE COMMAND...: the fastest of the runs, in 0.1 ms.
best() {
  local out="$1" b="" s e t
  shift
  for ((i = 0; i < runs; i++)); do
    s=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    e=$(date +%s%N)
    t=$(((e - s) / 100000))
    if [ -z "$b" ] || [ "$t" -lt "$b" ]; then b=$t; fi
  done
  printf -v "$out" '%s' "$b"
}
run() {   # run PICTURE-DIR SCRIPT SWITCH
  (cd "$dir/$1" && VANTOLY_DRIVES="C=$dir/$1" VANTOLY_SCRIPT="$dir/$2" "$prog" $3)
}
ms() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }

echo "| Load | program | pcxtoppm | faster | peak resident |"
echo "|---|---|---|---|---|"
for row in "8-bit picture in MCGA256|eight|load.script|/MC" \
           "8-bit picture in VGAHigh|eight|load-warned.script|" \
           "four-plane picture in VGAHigh|four|load.script|"; do
  IFS='|' read -r what pic script switch <<<"$row"
  best load run "$pic" "$script" "$switch"
  best cancel run "$pic" cancel.script "$switch"
  best other pcxtoppm "$dir/$pic/PHOTO.PCX"
  kb=$(cd "$dir/$pic" && VANTOLY_DRIVES="C=$dir/$pic" VANTOLY_SCRIPT="$dir/$script" \
       /usr/bin/time -f %M "$prog" $switch 2>&1 >/dev/null | tail -1)
  own=$((load - cancel))
  [ "$own" -lt 1 ] && own=1
  echo "| $what | $(ms "$own") ms | $(ms "$other") ms | $((other * 10 / own / 10)).$((other * 10 / own % 10))x | $((kb / 1024)) MB |"
done
