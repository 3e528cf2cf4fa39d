#!/usr/bin/env bash
# The load dialog as a user walks it: into a sub-directory and back, to another
# drive, a long host name shown under its alias, Cancel keeping the last folder
# opened; the boxes naming the chosen file; and no dialog leaving marks behind.
source "$(dirname "$0")/lib/user.sh" "$1"

mkdir -p "$drive/SUB" "$work/d"
makeMono ROOT.PCX ROOT
makeMono SUB/INSIDE.PCX INSIDE
makeMono "a long picture name.pcx" ALIAS
make16 A.PCX
make16 ABCDEFGH.PCX
makeMono ../d/OTHER.PCX OTHER
export VT_MORE_DRIVES=";D=$work/d"
pcxtoppm "$drive/ROOT.PCX" >"$work/ROOT.ppm"
pcxtoppm "$drive/SUB/INSIDE.PCX" >"$work/INSIDE.ppm"
pcxtoppm "$drive/a long picture name.pcx" >"$work/ALIAS.ppm"
pcxtoppm "$work/d/OTHER.PCX" >"$work/OTHER.ppm"
quit=("key Esc" "key y")

# The listing of C:\ is C:, SUB, A, ABCDEFGH, ALONGP~1, ROOT; Home is the path
# item, Down from it the sub-directory.
# name | keys from the main menu | the picture that must be shown
cases=(
  "root file|key Alt+F;key Enter;key Tab;key Alt+R;key Enter|ROOT"
  "into SUB|key Alt+F;key Enter;key Tab;key Home;key Down;key Enter;key End;key Enter|INSIDE"
  "into SUB and back|key Alt+F;key Enter;key Tab;key Home;key Down;key Enter;key Home;key Enter;key Alt+R;key Enter|ROOT"
  "alias of a long name|key Alt+F;key Enter;key Tab;key Alt+A;key Down;key Down;key Enter|ALIAS"
  "drive D|key Alt+F;key Enter;key Right;key Enter;key Tab;key End;key Enter|OTHER"
  "Cancel keeps the last folder|key Alt+F;key Enter;key Tab;key Home;key Down;key Enter;key Esc;key Enter;key Tab;key End;key Enter|INSIDE"
)
for case in "${cases[@]}"; do
  readCase "$case"
  play adapter=vga /V "${lines[@]}" "shot $work/shown.png" "${quit[@]}"
  expectExit "$name" 0 || continue
  shown "$work/shown.png" "$work/$expect.ppm" || fail "$name: $expect is not shown"
done

# Opening and leaving the dialog gives back the screen as it was, in every
# family: no text or frame of it stays outside what the main screen redraws.
# (The first sub-menu to close puts both thumbs at their start, so the screen
# to compare with is the one after closing it once.)
for family in "${modeFamilies[@]}"; do
  read -r name machine switch <<<"$family"
  play "$machine" "$switch" "key Alt+F" "key Esc" "shot $work/start.png" "key Alt+F" "key Enter" "key Tab" "key Tab" \
    "key Esc" "key Esc" "shot $work/left.png" "${quit[@]}"
  expectExit "$name: dialog left" 0 || continue
  [ "$(pic equal "$work/start.png" "$work/left.png")" = yes ] || fail "$name: the dialog left marks on the main screen"
done

# The quit question in every family: No gives back the screen, Yes ends with 0.
# Esc makes Esc Exit the current button, as Tab five times from File does.
tabs=("key Tab" "key Tab" "key Tab" "key Tab" "key Tab")
for family in "${modeFamilies[@]}"; do
  read -r name machine switch <<<"$family"
  play "$machine" "$switch" "${tabs[@]}" "shot $work/start.png" "key Tab" "key Esc" "shot $work/asked.png" "key n" \
    "shot $work/stayed.png" "key Esc" "key y"
  expectExit "$name: quit" 0 || continue
  [ "$(pic equal "$work/start.png" "$work/asked.png")" = no ] || fail "$name: Esc did not ask before quitting"
  [ "$(pic equal "$work/start.png" "$work/stayed.png")" = yes ] || fail "$name: No did not give back the screen with Esc Exit current"
done

# The colour warning names the chosen file: two names give two boxes.
for file in A ABCDEFGH; do
  play adapter=cga - "key Alt+F" "key Enter" "key Tab" "key Alt+A" "$([ $file = A ] || echo "key Down")" "key Enter" \
    "shot $work/warn$file.png" "key c" "key Esc" "key Esc" "key y"
  expectExit "warning for $file" 0
done
[ "$(pic equal "$work/warnA.png" "$work/warnABCDEFGH.png")" = no ] || fail "the colour warning does not name the file"

[ "$fails" = 0 ] && echo "user_dialog: all passed"
exit $((fails > 0))
