#!/usr/bin/env bash
# Times loadPcx (Release benchmark) and netpbm's pcxtoppm side by side on the
# same 4000 x 3000 pictures; pcxtoppm's figure is the best of five runs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/release"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j6 --target vantoly_bench >/dev/null
"$build/vantoly_bench" --benchmark_filter='BM_Load' --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
dir=/tmp/vantoly-pcx-bench
for f in BYTES PLANES; do
  best=""
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    pcxtoppm "$dir/$f.PCX" > /dev/null
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "pcxtoppm $f.PCX: ${best} ms (best of 5)"
done
