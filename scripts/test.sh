#!/usr/bin/env bash
# Builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer, warnings as errors)
# and runs the whole test suite through CTest; then checks that the optimised game still
# builds, since GCC warns about other things at -O3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFC_SANITIZE=ON -DFC_WERROR=ON >/dev/null
cmake --build "$root/build/test" -j "$jobs"
(cd "$root/build/test" && ctest --output-on-failure -j "$jobs" "$@")
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFC_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j "$jobs" --target frostcity
