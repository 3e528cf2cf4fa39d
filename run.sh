#!/usr/bin/env bash
# Builds the program (Release) and starts it; all arguments are passed through as switches.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/deps.sh"
cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build/release" --target vantoly -j"$(nproc)" >/dev/null
exec "$here/build/release/vantoly" "$@"
