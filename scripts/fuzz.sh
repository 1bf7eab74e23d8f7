#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) in
# build/fuzz and runs each for SECONDS (default 8), seeded from the shipped files and
# fuzz/seeds. A finding is left in build/fuzz/findings/<target>/ and fails the script.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g.  scripts/fuzz.sh 600 store scene
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
seconds=${1:-8}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(store scene input_script key_map remote_settings controller build_list city)

build="$root/build/fuzz"
# Line tables are enough for the sanitizers' stacks.
flags="-O1 -gline-tables-only"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DFC_FUZZ=ON -DFC_SANITIZE=ON -DFC_TESTS=OFF -DFC_WERROR=OFF >/dev/null
cmake --build "$build" -j "${FC_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

a="$root/assets"
seed_files() { # the shipped files each target reads; fuzz/seeds/<target>/ adds hand-made ones
    case $1 in
    scene) echo "$a"/scenes/[0-9]*.json "$a"/templates/*.json "$a"/templates/*/*.json ;;
    controller) echo "$a"/anim/*.json ;;
    city) echo "$a"/city/city.json ;;
    build_list) echo "$a"/scenes/build.json ;;
    esac
    [ -d "$root/fuzz/seeds/$1" ] && echo "$root/fuzz/seeds/$1"/*
    return 0
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t" seeds="$build/seeds/$t" findings="$build/findings/$t"
    rm -rf "$seeds"
    mkdir -p "$corpus" "$seeds" "$findings"
    # Numbered copies: files of the same name in different folders (two templates folders
    # both have a man1Ragdoll.json) must not overwrite each other.
    n=0
    for f in $(seed_files "$t"); do
        n=$((n + 1))
        cp "$f" "$seeds/$n-$(basename "$f")"
    done
    if ! (cd "$findings" && "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "$seeds" >"$build/fuzz_$t.log" 2>&1); then
        failed+=("$t")
        echo "fuzz_$t: FOUND A FAULT (log: $build/fuzz_$t.log, input: $findings)" >&2
        grep -m 20 -E 'ERROR|runtime error|SUMMARY|Test unit written' "$build/fuzz_$t.log" >&2 || true
    else
        echo "fuzz_$t: $(grep -m1 -o 'number_of_executed_units: *[0-9]*' "$build/fuzz_$t.log" | grep -o '[0-9]*$') runs, clean"
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzzing found faults in: ${failed[*]}" >&2; exit 1; }
