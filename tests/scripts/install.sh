#!/usr/bin/env bash
# Installing to a prefix as a desktop program: both programs, a valid desktop
# entry, the icon in two sizes and manual pages that render without warnings.
source "$(dirname "$0")/lib/common.sh" "$1"
build="${VANTOLY_BINARY_DIR:-$(dirname "$prog")}"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; finish install; }

for p in vantoly vantoly-prn2png; do
  [ -x "$prefix/bin/$p" ] || fail "no bin/$p"
done
"$prefix/bin/vantoly-prn2png" --list >/dev/null || fail "the installed converter does not run"
VANTOLY_MACHINE=adapter=vga "$prefix/bin/vantoly" /VER >"$work/ver" 2>&1 || fail "the installed program does not run"

desktop="$prefix/share/applications/vantoly.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" >"$work/validate" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate")"
[ -s "$work/validate" ] && fail "desktop-file-validate says: $(cat "$work/validate")"
grep -qx 'Exec=vantoly' "$desktop" || fail "the entry does not start vantoly"
grep -q '^Categories=Graphics;' "$desktop" || fail "the entry is not in Graphics"
grep -qx 'Icon=vantoly' "$desktop" || fail "the entry names no vantoly icon"

for size in 64 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/vantoly.png"
  [ "$(pngSize "$icon")" = "${size}x${size}" ] || fail "icon $size: $(pngSize "$icon")"
done

for page in vantoly vantoly-prn2png; do
  man1="$prefix/share/man/man1/$page.1"
  [ -f "$man1" ] || { fail "no manual page $page.1"; continue; }
  MANWIDTH=80 man --warnings=w -l "$man1" >"$work/man.txt" 2>"$work/man.err" || fail "man $page: exit $?"
  [ -s "$work/man.err" ] && fail "man $page warns: $(cat "$work/man.err")"
  grep -q 'EXIT STATUS' "$work/man.txt" || fail "man $page: no exit status"
done
grep -q 'VANTOLY_MACHINE' "$prefix/share/man/man1/vantoly.1" || fail "man vantoly: no environment"
grep -q 'true\\-aspect' "$prefix/share/man/man1/vantoly-prn2png.1" || fail "man vantoly-prn2png: no --true-aspect"

finish install
