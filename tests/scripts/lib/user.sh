# Shared helpers for the script tests that use the program as a person would:
# a scratch drive, test pictures made on the spot, runs of the real program and
# questions about its screen shots. Source it with the program's path as $1.
set -u
prog="$(realpath "$1")"
work="$(mktemp -d)"
trap '[ -n "${VT_KEEP:-}" ] && cp -r "$work" "$VT_KEEP"; rm -rf "$work"' EXIT
fails=0
# The settings a run keeps go to the scratch folder, never to the user's own.
export XDG_CONFIG_HOME="$work/config"
drive="$work/c"
mkdir -p "$drive"
libDir="$(dirname "${BASH_SOURCE[0]}")"
source "$libDir/shots.sh"

fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# pic COMMAND ARGS...: the picture helper (size, pixel, colours, same, find, equal).
pic() { python3 "$libDir/pictures.py" "$@"; }

# The keys that take a run past the two steps of the title screen to the menu.
titleKeys=("key Space" "key Space")

# shown BIG SMALL: whether SMALL appears pixel for pixel in BIG. Only a place
# counts as an answer, so a helper that cannot read a shot never passes for one.
shown() { [[ "$(pic find "$1" "$2")" =~ ^[0-9]+\ [0-9]+$ ]]; }

# play MACHINE SWITCH LINE...: runs the program on a script made of the title
# keys and the lines, with drive C the scratch drive and its root the current
# directory. SWITCH is "-" for none. Leaves the exit code in $rc, stdout and stderr in $work/out and
# $work/err.
play() {
  local machine="$1" switch="$2"; shift 2
  printf '%s\n' "${titleKeys[@]}" "$@" >"$work/run.script"
  forgetShots "$@"
  local args=()
  [ "$switch" != "-" ] && args=("$switch")
  (cd "$drive" && VANTOLY_MACHINE="$machine" VANTOLY_DRIVES="C=$drive${VT_MORE_DRIVES:-}" \
    VANTOLY_SCRIPT="$work/run.script" "$prog" "${args[@]}" >"$work/out" 2>"$work/err" </dev/null)
  rc=$?
}

# readCase ROW: splits a table row "name|keys|expected" into $name, the script
# lines $lines (the keys split at ";") and $expect.
readCase() {
  IFS='|' read -r name keys expect <<<"$1"
  IFS=';' read -r -a lines <<<"${keys//; /;}"
}

# expectExit NAME CODE: fails the test named NAME unless the last run ended with CODE.
expectExit() {
  [ "$rc" = "$2" ] && return 0
  fail "$1: exit $rc, expected $2 ($(head -c 300 "$work/err"))"
  return 1
}

# The families of video modes a user meets, as "name machine switch" rows.
modeFamilies=(
  "VGAHigh adapter=vga -"
  "EGAHigh adapter=ega -"
  "EGALow adapter=ega /EL"
  "CGAMed adapter=vga /C"
  "CGAHigh adapter=cga -"
  "MCGAHigh adapter=mcga /M"
  "MCGA256 adapter=mcga /MC"
)

# Test pictures, written into the scratch drive under the given DOS names.
makeMono() {  # makeMono PATH [TEXT]: 1 bit, 1 plane, black TEXT on white, 200 x 120
  pbmtext -builtin fixed "${2:-MONO}" | pnmpad -white -width 200 -height 120 | ppmtopcx >"$drive/$1" 2>/dev/null
}
# The sixteen colours of the file made by make16, in palette order: the
# standard sixteen, but number 6 is dark yellow, as the standard PCX palette has
# it, so that the file's own palette and the screen's standard one differ.
fileColours=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aaaa00 aaaaaa 555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)
# The screen's standard sixteen colours, in which the main view of a 16-colour
# mode shows a picture's colour numbers.
screenColours=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa 555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)
make16() {    # 1 bit, 4 planes: sixteen colour bars 10 x 100, colour number i in bar i
  pic bars "$work/bars.ppm" 10 100 "${fileColours[@]}"
  ppmtopcx -stdpalette -planes 4 "$work/bars.ppm" >"$drive/$1" 2>/dev/null
}
make256() {   # 8 bits, 1 plane with a 256-colour palette: a gradient of WxH
  convert -size "${2:-800x600}" gradient:red-blue -type palette -colors 256 "PCX:$drive/$1"
}
make24() {    # 8 bits, 3 planes: refused after the colour warning
  convert -size 60x40 gradient:green-yellow -type truecolor "PCX:$drive/$1"
}
