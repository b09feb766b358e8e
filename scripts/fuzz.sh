#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60):
#   scripts/fuzz.sh [SECONDS]
# Exits non-zero when any target finds a crash, a leak, undefined behaviour or a hang; the
# input that did it is kept in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
seconds=${1:-60}
ensure_packages clang libclang-rt-14-dev cmake ninja-build pkg-config libcli11-dev libopenmpt-dev
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTICMATE_FUZZ=ON -DTICMATE_WERROR=ON -DTICMATE_BUILD_WINDOW=OFF -DTICMATE_BUILD_TESTS=OFF \
    -DTICMATE_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz
mkdir -p build/fuzz/artifacts
status=0
for target in convert swatches palette_import cli song_copy song_module cart; do
    # Absolute paths: a target may work in a folder of its own.
    corpus=$PWD/build/fuzz/corpus/$target # grows here; the seeds in fuzz/corpus stay as they are
    log=build/fuzz/$target.log
    mkdir -p "$corpus"
    if build/fuzz/bin/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$PWD/build/fuzz/artifacts/$target-" \
        "$corpus" "$PWD/fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: ${seconds}s, $runs runs, nothing found"
    else
        echo "fuzz_$target FOUND A PROBLEM (log: $log):"
        grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -20
        status=1
    fi
done
exit $status
