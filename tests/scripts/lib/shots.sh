# Shots of the script runs, shared by common.sh and user.sh.

# forgetShots LINE...: removes the shots the script lines are to take, so a run
# that stops early never leaves an earlier run's shot in their place.
forgetShots() {
  local line
  for line in "$@"; do
    [[ "$line" == "shot "* ]] && rm -f "${line#shot }"
  done
  return 0
}
