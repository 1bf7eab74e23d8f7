#!/usr/bin/env bash
# Builds the release benchmarks and runs them (Google Benchmark). Extra arguments go to each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFC_BENCH=ON >/dev/null
cmake --build "$root/build/release"
for b in "$root"/build/release/bench/bench_*; do
    [ -x "$b" ] && "$b" "$@"
done
