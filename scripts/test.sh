#!/usr/bin/env bash
# Builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer, warnings as errors)
# and the optimised game (GCC warns about other things at -O3), then runs the whole test
# suite through CTest (the soak bot and the store kill test among it), a short fuzzing run
# of every fuzz target, the ThreadSanitizer build of the threaded parts, and the browser
# build with its smoke test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
# Line tables only: sanitizer reports keep file and line, the build is faster and smaller.
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFC_SANITIZE=ON -DFC_WERROR=ON \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build "$root/build/test" -j "$jobs"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFC_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j "$jobs" --target frostcity
# The short fuzzing and the ThreadSanitizer build first, so the test summary closes the output.
FC_JOBS=$jobs "$root/scripts/fuzz.sh" "${FC_FUZZ_SECONDS:-7}"
FC_JOBS=$jobs "$root/scripts/tsan.sh"
# The browser build and its smoke test in headless Chromium (screenshot kept in build-web/).
"$root/scripts/build-web.sh" -j"$jobs"
python3 "$root/tools/websmoke/smoke.py" "$root/build-web" "$root/build-web/smoke.png"
cd "$root/build/test"
ctest --output-on-failure -j "$jobs" "$@"
