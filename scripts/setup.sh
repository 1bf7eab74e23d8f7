#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are not installed yet,
# then fetches the Debian source packages the project's CMake builds (scripts/fetch-deps.sh,
# into build/deps/): configuring never downloads anything.
# Runs apt-get as root; as another user it prints what is missing and how to install it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | sed '/^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them as root:  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# Recast/Detour for every build; Bullet and SDL2 for the browser build. Already unpacked
# versions are kept, so this is quick after the first run.
"$here/fetch-deps.sh" "$here/../build/deps" recastnavigation bullet libsdl2
