#!/usr/bin/env bash
# How a run of the program ends under the script runner and without a display:
# exit codes and messages, refused scripts, and shots that leave the pointer out.
source "$(dirname "$0")/lib/common.sh" "$1"

# Runs the program with a script; stderr in $work/err, code in $rc.
runScript() {
  local script="$1"
  shift
  env VANTOLY_MACHINE=adapter=vga VANTOLY_SCRIPT="$script" "$prog" "$@" >"$work/out" 2>"$work/err" </dev/null
  rc=$?
}

# --- the script ends while the program waits ------------------------------------
printf '# nothing but a comment\n\nkey Down\n' >"$work/short.script"
runScript "$work/short.script" /V
[ "$rc" = 250 ] || fail "script end: exit $rc"
grep -q 'script ended' "$work/err" || fail "script end: stderr '$(cat "$work/err")'"

# --- lines that cannot be parsed stop the run before anything happens -----------
# name | script text | line number the message must name
bad=(
  "unknown command|shot $work/early.png\npress Enter\n|2"
  "unknown key|key Esc\n# fine\nkey Escape\n|3"
  "stray argument|mouse 1 2 3\n|1"
  "bad button|click 5 5 wheel\n|1"
)
for row in "${bad[@]}"; do
  IFS='|' read -r name text line <<<"$row"
  rm -f "$work/early.png"
  printf "$text" >"$work/bad.script"
  runScript "$work/bad.script" /V
  [ "$rc" = 1 ] || fail "$name: exit $rc"
  grep -q "bad.script line $line:" "$work/err" || fail "$name: stderr '$(cat "$work/err")' names no line $line"
  [ ! -e "$work/early.png" ] || fail "$name: a line before the bad one ran"
done

runScript "$work/no-such.script" /V
[ "$rc" = 1 ] || fail "missing script: exit $rc"
grep -q 'cannot read the script' "$work/err" || fail "missing script: stderr '$(cat "$work/err")'"

# --- shots show the screen without the mouse pointer ----------------------------
printf 'mouse 300 200\nshot %s/a.png\nmouse 420 300\nshot %s/b.png\n' "$work" "$work" >"$work/pointer.script"
runScript "$work/pointer.script" /V
[ "$rc" = 250 ] || fail "pointer shots: exit $rc"
if [ -f "$work/a.png" ] && [ -f "$work/b.png" ]; then
  cmp -s "$work/a.png" "$work/b.png" || fail "pointer shots differ: the pointer was drawn into a shot"
else
  fail "pointer shots: missing"
fi

# --- no display and no script ---------------------------------------------------
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u VANTOLY_SCRIPT XDG_RUNTIME_DIR="$work" \
  VANTOLY_MACHINE=adapter=vga "$prog" /V >"$work/out" 2>"$work/err" </dev/null
rc=$?
[ "$rc" = 1 ] || fail "no display: exit $rc"
grep -q 'no display' "$work/err" || fail "no display: stderr '$(cat "$work/err")'"

finish "host_runs"
