#!/usr/bin/env bash
# Fetches the Debian source packages that the project's CMake builds itself: Recast/Detour
# (native and web, so the two never drift) and, for the web build, SDL2 and Bullet.
#   scripts/fetch-deps.sh DEST NAME...     NAME: recastnavigation, libsdl2, bullet
# Each lands unpacked, with Debian's patches, in DEST/NAME (a stamp names the version).
# apt-get reads a private deb-src list and state folder: the system's apt set-up is untouched.
# Every file is checked against the sha256 pinned here before it is unpacked.
set -euo pipefail
dest=$(mkdir -p "$1" && cd "$1" && pwd)
shift

# name version suite "sha256 file" ... (the .dsc is not pinned: some mirrors lack it)
declare -A version suite files
version[recastnavigation]=1.6.0+dfsg-3
# Bookworm's and trixie's 1.5.1 source is gone from the archive; the next release's is used.
suite[recastnavigation]=forky
files[recastnavigation]="d2f4a25e6e21d72f0cea4dd45152c790ffb312d7675582126602242102bdfec7 recastnavigation_1.6.0+dfsg.orig.tar.gz
451cf5e1c772c2ecb6af085f662b14cfbd99611fd076b1907836d2cd18dffd30 recastnavigation_1.6.0+dfsg-3.debian.tar.xz"
version[libsdl2]=2.26.5+dfsg-1
suite[libsdl2]=bookworm
files[libsdl2]="b3f2c822151804125d08db94c65852f711c2e5df2145a59da120748dc32eb9c3 libsdl2_2.26.5+dfsg.orig.tar.gz
45a0454e18b1bea85960d090e691c39216442610e600a6aec7cc99de525f4158 libsdl2_2.26.5+dfsg-1.debian.tar.xz"
version[bullet]=3.24+dfsg-2
suite[bullet]=bookworm
files[bullet]="43c1edae2024ba18bb5d7bfd3bb2394b066a79151a29789504a2d8efcdc333d7 bullet_3.24+dfsg.orig.tar.xz
dc105d1eeaaaf9820e8e4eb355bbce15c3e5181ac48fa5403ec152c28eef08ae bullet_3.24+dfsg-2.debian.tar.xz"

apt_dir="$dest/.apt"
apt_opts=(-q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::State::status=$apt_dir/status" -o APT::Sandbox::User=root)
updated=0
apt_update() {
    [ $updated -eq 1 ] && return
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/status"
    : >"$apt_dir/sources.list"
    for s in bookworm forky; do
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $s main" >>"$apt_dir/sources.list"
    done
    apt-get "${apt_opts[@]}" update >"$apt_dir/update.log" 2>&1 || {
        cat "$apt_dir/update.log" >&2
        exit 1
    }
    updated=1
}

for name in "$@"; do
    [ -n "${version[$name]:-}" ] || { echo "fetch-deps: unknown package $name" >&2; exit 2; }
    out="$dest/$name"
    [ -f "$out/.fc-version" ] && [ "$(cat "$out/.fc-version")" = "${version[$name]}" ] && continue
    apt_update
    dl="$dest/.download/$name"
    mkdir -p "$dl"
    # A missing .dsc makes apt-get fail though the tarballs arrived; the hashes decide.
    (cd "$dl" && apt-get "${apt_opts[@]}" source --download-only "$name=${version[$name]}" >apt.log 2>&1) || true
    while read -r sum file; do
        if [ ! -f "$dl/$file" ] || [ "$(sha256sum "$dl/$file" | cut -d' ' -f1)" != "$sum" ]; then
            echo "fetch-deps: $file is missing or its sha256 is not $sum (see $dl/apt.log)" >&2
            exit 1
        fi
    done <<<"${files[$name]}"
    rm -rf "$out" "$dest/.unpack"
    mkdir -p "$dest/.unpack"
    while read -r sum file; do
        tar -xf "$dl/$file" -C "$dest/.unpack"
    done <<<"${files[$name]}"
    src=$(find "$dest/.unpack" -mindepth 1 -maxdepth 1 -type d ! -name debian | head -1)
    # Debian's patches, in the order of its series file (commented lines are skipped).
    if [ -f "$dest/.unpack/debian/patches/series" ]; then
        grep -v '^\s*#' "$dest/.unpack/debian/patches/series" | sed '/^\s*$/d' | while read -r p _; do
            patch -s -p1 -d "$src" <"$dest/.unpack/debian/patches/$p"
        done
    fi
    mv "$src" "$out"
    rm -rf "$dest/.unpack"
    echo "${version[$name]}" >"$out/.fc-version"
    echo "fetch-deps: $name ${version[$name]} in $out"
done
