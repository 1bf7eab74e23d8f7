#!/usr/bin/env bash
# Sets up what is missing, builds the release game and starts it: a window where a display
# exists, otherwise a short headless run that prints what happened.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFC_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target frostcity
game="$root/build/release/src/app/frostcity"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$game" --has-window 2>/dev/null; then
    exec "$game" "$@"
fi
echo "No display (or no window backend in this build): a 10-second headless run follows."
exec "$game" --headless --seconds 10 --summary "$@"
