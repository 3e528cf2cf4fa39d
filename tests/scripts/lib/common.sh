# Shared start of the script tests: the program's path, a scratch folder that goes
# away on exit, the failure count and the runs of the program on a list of script
# lines. Source it with the program's path as $1; end the script with finish.
set -u
prog="$(realpath "$1")"
src="${VANTOLY_SOURCE_DIR:-$(dirname "$0")/../..}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fails=0
# The settings a run keeps go to the scratch folder, never to the user's own.
export XDG_CONFIG_HOME="$work/config"
source "$(dirname "${BASH_SOURCE[0]}")/shots.sh"

fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# finish NAME: says so when all passed and ends the script. The exit code is 0 or
# 1, never the count itself, which a shell would wrap round to 0 at 256.
finish() {
  [ "$fails" = 0 ] && echo "$1: all passed"
  exit $((fails > 0))
}

# The test pictures of tools/make_fixtures.sh, in $work/fx.
makeFixtures() {
  bash "$src/tools/make_fixtures.sh" "$work/fx" >/dev/null || { echo "cannot make the pictures"; exit 1; }
}

# The keys that take a run past the two steps of the title screen to the menu.
titleKeys=("key Space" "key Space")

# runLines MACHINE SWITCH LINE...: runs the program on a script made of the
# title keys and the lines, with VANTOLY_MACHINE=MACHINE and SWITCH as its argument ("-" for none).
# It runs in the folder $home (default $work) with the drives $drives (default
# drive C is $home), so nothing it lists or writes lies outside the scratch
# folder. Leaves the exit code in $rc, stdout and stderr in $work/out and $work/err.
runLines() {
  local machine="$1" switch="$2"; shift 2
  local dir="${home:-$work}"
  local args=()
  [ "$switch" != "-" ] && args=("$switch")
  printf '%s\n' "${titleKeys[@]}" "$@" >"$work/run.script"
  forgetShots "$@"
  (cd "$dir" && VANTOLY_MACHINE="$machine" VANTOLY_DRIVES="${drives:-C=$dir}" \
    VANTOLY_SCRIPT="$work/run.script" "$prog" "${args[@]}" >"$work/out" 2>"$work/err" </dev/null)
  rc=$?
}

# Answers the quit question from the main screen.
quit=("key Esc" "key y")

# same A B: whether the shots $work/A.png and $work/B.png are the same file.
same() { cmp -s "$work/$1.png" "$work/$2.png"; }
# differ A B: whether both shots were taken and are not the same.
differ() { [ -f "$work/$1.png" ] && [ -f "$work/$2.png" ] && ! same "$1" "$2"; }

# samePicture A B: whether two PCX files read back by another reader as the same
# picture; a file that reader cannot read is like no other.
samePicture() {
  pcxtoppm "$1" >"$work/first.ppm" 2>/dev/null && pcxtoppm "$2" >"$work/second.ppm" 2>/dev/null &&
    [ -s "$work/first.ppm" ] && cmp -s "$work/first.ppm" "$work/second.ppm"
}

# pngSize FILE: "WIDTHxHEIGHT" of a PNG, "missing" or "not-a-png".
pngSize() {
  python3 - "$1" <<'PY'
import struct, sys
try:
    data = open(sys.argv[1], 'rb').read(24)
except OSError:
    print('missing'); sys.exit()
if data[:8] != b'\x89PNG\r\n\x1a\n': print('not-a-png'); sys.exit()
w, h = struct.unpack('>II', data[16:24])
print(f'{w}x{h}')
PY
}
