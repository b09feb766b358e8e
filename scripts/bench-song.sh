#!/usr/bin/env bash
# A whole song through ticmate-cli beside libopenmpt's own loading of the same file, side by
# side: scripts/bench-song.sh [PATTERNS]  (default 100)
# Writes the demo song as an XM of PATTERNS patterns, times `ticmate-cli song` (read, convert,
# write the sections) and `openmpt123 --info` (libopenmpt loads the file and reports on it)
# with hyperfine, and prints the ratio of their means. Then the writer alone (bench_song).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev openmpt123 hyperfine
patterns=${1:-100}
cmake -S . -B build/bench-song -G Ninja -DCMAKE_BUILD_TYPE=Release -DTICMATE_BUILD_WINDOW=OFF \
    -DTICMATE_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench-song --target ticmate-cli make_module bench_song >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
song=$work/demo-$patterns.xm
build/bench-song/bin/make_module xm "$patterns" "$song"
hyperfine --warmup 5 --runs 50 -N --export-json "$work/times.json" \
    -n ticmate "build/bench-song/bin/ticmate-cli song $song" \
    -n openmpt123 "openmpt123 --info $song"
python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
t, o = results["ticmate"]["mean"], results["openmpt123"]["mean"]
print(f"ticmate-cli song / openmpt123 --info: {t * 1000:.1f} ms / {o * 1000:.1f} ms = {t / o:.2f}")
PY
build/bench-song/bin/bench_song --benchmark_filter=Convert
