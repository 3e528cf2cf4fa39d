#!/usr/bin/env bash
# Times the whole print job (bench/print_job_bench.cpp: a 320 x 200 picture on
# the "HP LaserJet", rendered and sent) and netpbm's pgmtopbm -dither8 |
# pbmtolj on a page of the same size, side by side in one run. netpbm's figure
# is the best of ten runs of each page; the job's is the benchmark's median of
# three repetitions (a busy machine's spikes move a mean).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTOLY_BUILD:-$here/build/release}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 --target vantoly_bench >/dev/null
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# The benchmark's picture: sixteen greys in diagonal bands, enlarged as the job
# enlarges it (7 times in portrait; 8 times and turned in landscape).
python3 - "$dir/picture.pgm" <<'PY'
import sys
w, h = 320, 200
open(sys.argv[1], 'wb').write(b'P5\n%d %d\n255\n' % (w, h) + bytes(((x + y) // 12 % 16) * 17 for y in range(h) for x in range(w)))
PY
pamscale 7 "$dir/picture.pgm" >"$dir/portrait.pgm"
pamscale 8 "$dir/picture.pgm" | pamflip -r90 >"$dir/landscape.pgm"

"$build/vantoly_bench" --benchmark_filter='BM_PrintJob' --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_display_aggregates_only=true 2>&1 | grep -E 'Benchmark|_median'
for page in portrait landscape; do
  best=""
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    start=$(date +%s%N)
    pgmtopbm -dither8 "$dir/$page.pgm" | pbmtolj >/dev/null
    us=$(( ($(date +%s%N) - start) / 1000 ))
    if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
  done
  echo "netpbm $page ($(head -2 "$dir/$page.pgm" | tail -1 | tr ' ' x) dots): $((best / 1000)).$(( (best % 1000) / 100 )) ms (best of 10)"
done
