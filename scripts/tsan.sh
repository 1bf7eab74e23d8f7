#!/usr/bin/env bash
# Builds the tests of the threaded parts (the navigation build's workers, the services'
# main-thread queue) with ThreadSanitizer in build/tsan and runs them; a data race fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/tsan"
# Warnings are the main build's business (GCC also warns that TSan cannot see some fences).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFC_SANITIZE=OFF -DFC_WERROR=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
tests=(platform/nav/nav_tests platform/services/platform_services_tests)
cmake --build "$build" -j "${FC_JOBS:-$(nproc)}" --target "${tests[@]##*/}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# TSan's shadow memory needs the classic address layout; without ASLR it always gets it.
run=()
setarch "$(uname -m)" -R true 2>/dev/null && run=(setarch "$(uname -m)" -R)
for t in "${tests[@]}"; do
    echo "tsan: ${t##*/}"
    "${run[@]}" "$build/tests/$t" --gtest_brief=1
done
