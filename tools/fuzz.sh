#!/usr/bin/env bash
# Builds every fuzz target with clang and runs each for a bounded time.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
secs="${VANTOLY_FUZZ_SECONDS:-30}"
ls "$here"/tests/fuzz/fuzz_*.cpp >/dev/null 2>&1 || exit 0
CC=clang CXX=clang++ cmake -S "$here" -B "$here/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOLY_FUZZ=ON >/dev/null
cmake --build "$here/build/fuzz" -j"$(nproc)"
for src in "$here"/tests/fuzz/fuzz_*.cpp; do
  name="$(basename "$src" .cpp)"
  corpus="$here/build/fuzz/corpus-$name"
  mkdir -p "$corpus"
  echo "fuzzing $name for ${secs}s"
  "$here/build/fuzz/$name" -max_total_time="$secs" -rss_limit_mb=4096 -print_final_stats=0 "$corpus" >"$here/build/fuzz/$name.log" 2>&1 \
    || { tail -50 "$here/build/fuzz/$name.log"; exit 1; }
done
echo "fuzz targets passed"
