#!/usr/bin/env bash
# The layer check: every folder of src/ builds only on the folders below it.
# Reads the #include "..." lines of every source file and names each file and
# include that reaches upwards; exit code 1 when there is one.
#
# Usage: tools/check_layers.sh [SRC_DIR]   (default: the src/ beside this script)
set -euo pipefail

# The layers, bottom first. The emulated PC; the state every screen reads (video
# modes, colour roles, layout, texts); the loaded picture and its view; the
# toolkit; the file code and its dialogs; the reader and writer; clipping;
# printing; help and the title screen; the shell (start-up, main loop, menus).
Layers=(platform screen image ui files pcx clip print help shell)

src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
if [ ! -d "$src" ]; then
  echo "check_layers: no source folder $src" >&2
  exit 2
fi

rank_of() {
  local i
  for i in "${!Layers[@]}"; do
    if [ "${Layers[$i]}" = "$1" ]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

order="${Layers[*]}"
faults=0
fault() {
  echo "$1: includes \"$2\": $3" >&2
  faults=$((faults + 1))
}

while IFS= read -r -d '' file; do
  rel="${file#"$src"/}"
  if [ "$rel" = "main.cpp" ]; then
    folder=main
  else
    folder="${rel%%/*}"
    if [ "$(rank_of "$folder")" -lt 0 ]; then
      echo "src/$rel: folder $folder has no place in the layer order ($order)" >&2
      faults=$((faults + 1))
      continue
    fi
  fi
  while IFS= read -r include; do
    target="${include%%/*}"
    if [ "$target" = "$include" ]; then
      fault "src/$rel" "$include" "every include of the program names its folder"
      continue
    fi
    [ "$target" = "$folder" ] && continue
    [ "$folder" = main ] && continue
    if [ "$folder" = platform ]; then
      fault "src/$rel" "$include" "platform includes nothing outside itself"
    elif [ "$target" = shell ]; then
      fault "src/$rel" "$include" "only main.cpp includes the shell"
    else
      target_rank="$(rank_of "$target")"
      if [ "$target_rank" -lt 0 ]; then
        fault "src/$rel" "$include" "folder $target has no place in the layer order ($order)"
      elif [ "$target_rank" -gt "$(rank_of "$folder")" ]; then
        fault "src/$rel" "$include" "$folder may not include $target, which is above it ($order, bottom first)"
      fi
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "check_layers: $faults include(s) against the layer order" >&2
  exit 1
fi
echo "check_layers: every include follows the layer order ($order)"
