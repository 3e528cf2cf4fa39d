#!/usr/bin/env bash
# Saving beside whatever a folder holds, as a user does: the user's own files
# named like the program's temporary files, a FIFO and links of such names stay
# as they were, the save leaves no temporary file, and a replaced picture keeps
# its mode.
source "$(dirname "$0")/lib/user.sh" "$1"

makeMono MONO.PCX
quit=("key Esc" "key y")
loadMono=("key Alt+F" "key Enter" "key Tab" "key Alt+M" "key Enter")
saveAs() {
  printf '%s\n' "key Alt+F" "key s" "key Tab" "key End"
  local i
  for ((i = 0; i < 12; i++)); do echo "key Backspace"; done
  printf '%s\n' "type $1" "key Enter"
}
# Every entry of the drive but the named ones: kind, mode and bytes (or target).
entries() {
  (cd "$drive" && for f in * .[!.]*; do
    [ -e "$f" ] || [ -L "$f" ] || continue
    case " $* " in *" $f "*) continue ;; esac
    if [ -L "$f" ]; then echo "$f link $(readlink "$f")"
    elif [ -p "$f" ]; then echo "$f fifo"
    else echo "$f $(stat -c %a "$f") $(md5sum <"$f")"; fi
  done)
}

for n in 0 1 2 3 4 5 6 7 8 9; do echo "the user's notes $n" >"$drive/~VSAVE$n.TMP"; done
mkfifo "$drive/~VSAVE10.TMP"
ln -s "$drive/GONE" "$drive/~VSAVE11.TMP"
mkdir -p "$work/outside" && echo secret >"$work/outside/secret"
ln -s "$work/outside/secret" "$drive/~VSAVE12.TMP"
before="$(entries)"

mapfile -t save < <(saveAs NEWF)
play adapter=vga - "${loadMono[@]}" "${save[@]}" "key Esc" "${quit[@]}"
expectExit "save beside the user's files" 0 && {
  pcxtoppm "$drive/NEWF.PCX" >/dev/null 2>&1 || fail "NEWF.PCX was not written or cannot be read"
  [ "$(entries NEWF.PCX)" = "$before" ] || fail "entries beside the saved file changed: $(diff <(echo "$before") <(entries NEWF.PCX) | tr '\n' ' ')"
}

# Replacing a private picture: the new contents, the old mode.
cp "$drive/MONO.PCX" "$drive/PRIVATE.PCX"
chmod 600 "$drive/PRIVATE.PCX"
makeMono OTHER.PCX OTHER
before="$(entries PRIVATE.PCX)"
mapfile -t save < <(saveAs PRIVATE)
play adapter=vga - "key Alt+F" "key Enter" "key Tab" "key Alt+O" "key Enter" "${save[@]}" "key r" "key Esc" "${quit[@]}"
expectExit "replace a private picture" 0 && {
  cmp -s "$drive/PRIVATE.PCX" "$drive/MONO.PCX" && fail "PRIVATE.PCX was not replaced"
  [ "$(stat -c %a "$drive/PRIVATE.PCX")" = 600 ] || fail "the replaced picture has mode $(stat -c %a "$drive/PRIVATE.PCX"), not 600"
  [ "$(entries PRIVATE.PCX)" = "$before" ] || fail "a replace changed other entries"
}

[ "$fails" = 0 ] && echo "user_save_beside: all passed"
exit $((fails > 0))
