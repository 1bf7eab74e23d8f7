#!/usr/bin/env bash
# Plays the real game at random for SECONDS (default 600) under the test build's sanitizers.
#   scripts/soak.sh [SECONDS] [SEED]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFC_SANITIZE=ON -DFC_WERROR=ON >/dev/null
cmake --build "$root/build/test" -j "${FC_JOBS:-$(nproc)}" --target soak_bot
exec "$root/build/test/tests/soak/soak_bot" --seconds "${1:-600}" --seed "${2:-1}" --reloads 50
