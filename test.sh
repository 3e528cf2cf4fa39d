#!/usr/bin/env bash
# Builds and runs every test: the layer check of the includes, the optimised
# build with warnings as errors, then a Debug build under AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, then the script tests and a short
# bounded run of every fuzz target.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/deps.sh"
"$here/tools/check_layers.sh" "$here/src"
jobs="$(nproc)"

cmake -S "$here" -B "$here/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOLY_WERROR=ON >/dev/null
cmake --build "$here/build/test" -j"$jobs"
(cd "$here/build/test" && ctest --output-on-failure -j"$jobs")

cmake -S "$here" -B "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVANTOLY_SANITIZE=ON -DVANTOLY_WERROR=ON >/dev/null
cmake --build "$here/build/asan" -j"$jobs"
# Leaks count as failures: memory the program loses, in the unit tests and in
# the runs of the real program by the script tests.
(cd "$here/build/asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j"$jobs")

if [ -x "$here/tools/fuzz.sh" ]; then "$here/tools/fuzz.sh"; fi
