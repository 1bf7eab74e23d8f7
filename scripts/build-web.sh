#!/usr/bin/env bash
# Builds the browser game into build-web/: index.html (web/), frostcity.js, frostcity.wasm and
# frostcity.data (the preloaded assets and font). Everything comes from Debian: emscripten,
# and SDL2, Bullet and Recast/Detour as source packages built by the project's CMake.
#   scripts/build-web.sh [-jN]        serve:  python3 -m http.server -d build-web 8080
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:--j2}
out="$root/build-web"
"$root/scripts/setup.sh"
# Debian's emscripten runs its JavaScript tools with node; their modules are Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Its sysroot is frozen (built at package time, read-only): no ports (-sUSE_SDL=2) and no
# cache writes, so SDL2 comes from source and the flags stay within what the sysroot has.
export EM_FROZEN_CACHE=1
# -fwasm-exceptions: the game catches what bad files throw; the browser's own exceptions
# are smaller and faster than emscripten's JavaScript ones.
flags="-fwasm-exceptions"
# Warnings are errors in the desktop builds (GCC, and clang for fuzzing); this older clang
# warns about other things, which should not stop the page from being built.
emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DFC_WEB=ON -DFC_TESTS=OFF -DFC_WERROR=OFF -DFC_UNITY=ON \
    -DCMAKE_BUILD_TYPE=Release -DFC_DEPS_DIR="$root/build/deps" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
# The output is the .js (never an emcc-made .html: its minifier crashes at -O2).
cmake --build "$out/cmake" "$jobs" --target frostcity
for f in frostcity.js frostcity.wasm frostcity.data; do
    cp "$out/cmake/src/app/$f" "$out/$f"
done
cp "$root"/web/* "$out/"
echo "build-web: $out/index.html ($(du -h "$out/frostcity.wasm" | cut -f1) wasm)"
