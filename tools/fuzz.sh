#!/usr/bin/env bash
# Builds every fuzz target with clang and runs each for a bounded time, starting
# from seed corpora of valid inputs that tools/fuzz_seeds.py writes into the build
# directory. VANTOLY_FUZZ_SECONDS sets the time a target (30 s), VANTOLY_FUZZ_ONLY
# a single target (for a long run of one).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
secs="${VANTOLY_FUZZ_SECONDS:-30}"
only="${VANTOLY_FUZZ_ONLY:-}"
build="$here/build/fuzz"
ls "$here"/tests/fuzz/fuzz_*.cpp >/dev/null 2>&1 || exit 0
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOLY_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
python3 "$here/tools/fuzz_seeds.py" "$build" "$build/generated/stroked_fonts.cpp"
# Files as other programs write them join the PCX seeds where those programs are here.
if "$here/tools/make_fixtures.sh" "$build/fixtures" >/dev/null 2>&1; then
  for t in fuzz_pcx fuzz_pcx_decode; do cp "$build"/fixtures/*.pcx "$build/seeds-$t/"; done
fi
for src in "$here"/tests/fuzz/fuzz_*.cpp; do
  name="$(basename "$src" .cpp)"
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  corpus="$build/corpus-$name"
  mkdir -p "$corpus"
  # Inputs may grow far past a PCX header; the path target reads 300 bytes at most.
  maxLen=16384
  [ "$name" = fuzz_dos_paths ] && maxLen=300
  echo "fuzzing $name for ${secs}s"
  "$build/$name" -max_total_time="$secs" -max_len="$maxLen" -rss_limit_mb=4096 -print_final_stats=1 \
    "$corpus" "$build/seeds-$name" >"$build/$name.log" 2>&1 \
    || { tail -50 "$build/$name.log"; exit 1; }
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)" "$build/$name.log" | tr '\n' ' '
  grep -E "cov: [0-9]+" -o "$build/$name.log" | tail -1
done
echo "fuzz targets passed"
