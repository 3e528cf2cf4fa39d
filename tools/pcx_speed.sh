#!/usr/bin/env bash
# Times loading a 4000 x 3000 photo-like picture as a user does, against netpbm's
# pcxtoppm on the same file, side by side in one run: the whole program (Release
# build) running a script that loads the picture through the dialog, minus the
# same run with a script that cancels the dialog instead. The pictures are an
# ImageMagick plasma fractal reduced to 256 colours and its 16-colour netpbm
# copy (four planes), made once into $VANTOLY_SPEED_DIR (/tmp/vantoly-pcx-speed).
# The three commands take turns, $VANTOLY_SPEED_RUNS times (15); each figure is
# given from the fastest runs and from the middle ones, since a shared machine
# slows some runs by half. The peak resident size of the load is shown beside.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/release"
dir="${VANTOLY_SPEED_DIR:-/tmp/vantoly-pcx-speed}"
runs="${VANTOLY_SPEED_RUNS:-15}"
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

# Two keys pass the title screen's two steps. The dialog lists C: and PHOTO; the
# load of an 8-bit picture in a 16-colour mode asks about the colours first.
open=("key Space" "key Space" "key Alt+F" "key Enter" "key Tab" "key Down")
quit=("key Esc" "key y")
printf '%s\n' "${open[@]}" "key Enter" "${quit[@]}" >"$dir/load.script"
printf '%s\n' "${open[@]}" "key Enter" "key o" "${quit[@]}" >"$dir/load-warned.script"
printf '%s\n' "${open[@]}" "key Esc" "key Esc" "${quit[@]}" >"$dir/cancel.script"

# One run of a command, in 0.1 ms.
timed() {
  local s e
  s=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  e=$(date +%s%N)
  echo $(((e - s) / 100000))
}
run() {   # run PICTURE-DIR SCRIPT SWITCH
  (cd "$dir/$1" && VANTOLY_DRIVES="C=$dir/$1" VANTOLY_SCRIPT="$dir/$2" "$prog" $3)
}
ms() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }
# The fastest and the middle of a list of times.
least() { printf '%s\n' "$@" | sort -n | head -1; }
middle() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
ratio() { echo "$(($1 * 10 / $2 / 10)).$(($1 * 10 / $2 % 10))x"; }

echo "| Load | program (fastest, middle) | pcxtoppm (fastest, middle) | faster (fastest, middle) | peak resident |"
echo "|---|---|---|---|---|"
for row in "8-bit picture in MCGA256|eight|load.script|/MC" \
           "8-bit picture in VGAHigh|eight|load-warned.script|" \
           "four-plane picture in VGAHigh|four|load.script|"; do
  IFS='|' read -r what pic script switch <<<"$row"
  # The three commands take turns, so that each meets the machine as busy as the
  # others do.
  loads=() cancels=() others=()
  for ((i = 0; i < runs; i++)); do
    loads+=("$(timed run "$pic" "$script" "$switch")")
    cancels+=("$(timed run "$pic" cancel.script "$switch")")
    others+=("$(timed pcxtoppm "$dir/$pic/PHOTO.PCX")")
  done
  kb=$(cd "$dir/$pic" && VANTOLY_DRIVES="C=$dir/$pic" VANTOLY_SCRIPT="$dir/$script" \
       /usr/bin/time -f %M "$prog" $switch 2>&1 >/dev/null | tail -1)
  best=$(($(least "${loads[@]}") - $(least "${cancels[@]}")))
  mid=$(($(middle "${loads[@]}") - $(middle "${cancels[@]}")))
  [ "$best" -lt 1 ] && best=1
  [ "$mid" -lt 1 ] && mid=1
  other=$(least "${others[@]}") otherMid=$(middle "${others[@]}")
  echo "| $what | $(ms "$best") ms, $(ms "$mid") ms | $(ms "$other") ms, $(ms "$otherMid") ms |" \
       "$(ratio "$other" "$best"), $(ratio "$otherMid" "$mid") | $((kb / 1024)) MB |"
done
