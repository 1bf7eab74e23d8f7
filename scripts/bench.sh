#!/usr/bin/env bash
# Builds the release benchmarks and runs them (Google Benchmark). Extra arguments go to each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Only the benchmarks: the tests belong to the debug build (scripts/test.sh).
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFC_BENCH=ON \
    -DFC_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target benchmarks -j "${FC_JOBS:-4}"
for b in "$root"/build/release/bench/bench_*; do
    [ -x "$b" ] && "$b" "$@"
done
