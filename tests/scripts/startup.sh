#!/usr/bin/env bash
# Start-up as a user meets it: the informational switches, the no-graphics and
# unavailable-mode exits, and the screen size of every video mode.
source "$(dirname "$0")/lib/common.sh" "$1"

# Runs the program; leaves stdout in $work/out, stderr in $work/err, code in $rc.
run() {
  env "$@" >"$work/out" 2>"$work/err" </dev/null
  rc=$?
}

# --- informational switches ---------------------------------------------------
version='PCX Vantoly     Version 1.00    [QA 12]'
for args in "/VER" "/ver" "/VER /H" "/H /VER" "/C/VER"; do
  # shellcheck disable=SC2086
  run VANTOLY_MACHINE=adapter=vga "$prog" $args
  [ "$rc" = 0 ] || fail "$args: exit $rc"
  [ "$(cat "$work/out")" = "$version" ] || fail "$args: printed '$(cat "$work/out")'"
done

for args in "/?" "/H" "/h"; do
  run VANTOLY_MACHINE=adapter=none "$prog" "$args"
  [ "$rc" = 0 ] || fail "$args: exit $rc"
  [ "$(head -n 4 "$work/out")" = "$(printf '\n         PCX Vantoly\n         Version 1.00\n')" ] ||
    fail "$args: usage head"
  [ "$(sed -n 4p "$work/out")" = "" ] || fail "$args: no empty line after the version"
  grep -qx '/c force CGA mode' "$work/out" || fail "$args: no /c line"
  grep -qx '/e force EGA mode' "$work/out" || fail "$args: no /e line"
  grep -qx '/m force monochrome graphics mode' "$work/out" || fail "$args: no /m line"
done

# --- no usable adapter, or a forced mode it cannot show -------------------------
nographics=' You need a graphics card for this program.'
for machine in "adapter=vga,dcc=07" "adapter=none" "adapter=ega,egaswitch=10" "adapter=ega,dcc=01"; do
  run VANTOLY_MACHINE="$machine" "$prog"
  [ "$rc" = 1 ] || fail "$machine: exit $rc"
  [ "$(cat "$work/out")" = "$nographics" ] || fail "$machine: printed '$(cat "$work/out")'"
done

unavailable='This video mode is not available on this display adapter.'
for case in "adapter=ega /MC" "adapter=cga /V" "adapter=mcga /E" "adapter=ega /EL/V"; do
  machine=${case% *}; sw=${case#* }
  run VANTOLY_MACHINE="$machine" "$prog" "$sw"
  [ "$rc" = 1 ] || fail "$case: exit $rc"
  [ "$(cat "$work/out")" = "$unavailable" ] || fail "$case: printed '$(cat "$work/out")'"
done

run VANTOLY_MACHINE="adapter=vga,memory=banana" "$prog"
[ "$rc" = 1 ] || fail "bad machine setting: exit $rc"
[ -s "$work/err" ] || fail "bad machine setting: nothing on stderr"

# --- one screen in each of the eleven modes -------------------------------------
# name  machine  switch  size
modes=(
  "CGAMed       vga      /C   320x200"
  "CGAHigh      cga      -    640x200"
  "EGALow       ega      /EL  320x200"
  "EGAMed       ega      /EM  640x200"
  "EGAHigh      ega      -    640x350"
  "MCGAHigh     mcga     -    640x480"
  "MCGA256      mcga     /MC  320x200"
  "VGALow       vga      /EL  320x200"
  "EGAHighOnVga vga      /E   640x350"
  "VGAHigh      vga      -    640x480"
  "EGA200Line   ega,egaswitch=7 - 640x200"
  "MCGADisplay  vga,dcc=0B      - 640x200"
  "EGA64        ega64    -    640x200"
  "MonoOnVga    vga      /M   640x480"
  "MonoOnEga    ega      /m   640x200"
  "MCNotM       vga      /MC/M 320x200"
  "LaterRowWins vga      /V/C 640x480"
)
printf '%s\n' "${titleKeys[@]}" "shot $work/screen.png" "key Esc" "key y" >"$work/shot.script"
for row in "${modes[@]}"; do
  read -r name machine sw size <<<"$row"
  rm -f "$work/screen.png"
  if [ "$sw" = "-" ]; then
    run VANTOLY_MACHINE="adapter=$machine" VANTOLY_SCRIPT="$work/shot.script" "$prog"
  else
    run VANTOLY_MACHINE="adapter=$machine" VANTOLY_SCRIPT="$work/shot.script" "$prog" "$sw"
  fi
  [ "$rc" = 0 ] || fail "$name: exit $rc ($(head -c 200 "$work/err"))"
  if [ -f "$work/screen.png" ]; then
    got=$(pngSize "$work/screen.png")
    [ "$got" = "$size" ] || fail "$name: screen $got, expected $size"
  else
    fail "$name: no screen shot"
  fi
done

finish "startup"
