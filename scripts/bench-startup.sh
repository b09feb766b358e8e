#!/usr/bin/env bash
# Start-up time and memory of ticmate against a bare Qt window of the same size, all started N
# times (default 20) on one X server: scripts/bench-startup.sh [N]
# A second baseline, the bare window with one label, shows what drawing any text costs.
# Start-up: from starting the process until its window is mapped (seen with xdotool).
# Memory: resident set once the window shows. Prints median and spread of both, and the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${BENCH_STARTUP_ON_X:-}" ]; then
    . scripts/lib.sh
    ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth xdotool
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTICMATE_BUILD_TESTS=OFF \
        >/dev/null
    cmake --build build/release --target ticmate bare_window >/dev/null
    BENCH_STARTUP_ON_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
runs=${1:-20}
# The X server may still be starting.
for _ in $(seq 1 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

# measure TITLE PROGRAM [ARGS]: one start; prints "milliseconds kib". A start that cannot reach
# the X server (it happens now and then under Xvfb) is tried again.
measure() {
    local attempt
    for attempt in 1 2 3; do
        measure_once "$@" && return 0
        echo "start $attempt of $2 failed: $(head -1 /tmp/bench-startup-app.log)" >&2
    done
    exit 1
}
measure_once() {
    local title=$1 start pid window="" elapsed rss
    shift
    start=$(date +%s%N)
    "$@" >/tmp/bench-startup-app.log 2>&1 &
    pid=$!
    for _ in $(seq 1 2000); do
        window=$(xdotool search --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.002
    done
    elapsed=$((($(date +%s%N) - start) / 1000))
    sleep 0.3 # let it settle once shown
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$window" ] && [ -n "$rss" ] || return 1
    echo "$((elapsed / 1000)).$(printf '%03d' $((elapsed % 1000))) $rss"
}

# stats: median and spread (min-max) of a column of numbers on stdin
stats() { sort -n | awk '{v[NR]=$1} END {m = (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2;
    printf "%.1f %.1f %.1f\n", m, v[1], v[NR]}'; }

declare -A times mem
names=(bare label ticmate)
for name in "${names[@]}"; do
    : >"/tmp/bench-$name.$$"
done
# Interleaved, so all meet the same machine state.
for _ in $(seq 1 "$runs"); do
    measure "bare Qt window" build/release/bin/bare_window >>"/tmp/bench-bare.$$"
    measure "bare Qt window" build/release/bin/bare_window --label >>"/tmp/bench-label.$$"
    measure "OPENMP Tracker Pattern" build/release/bin/ticmate >>"/tmp/bench-ticmate.$$"
done
for name in "${names[@]}"; do
    times[$name]=$(cut -d' ' -f1 "/tmp/bench-$name.$$" | stats)
    mem[$name]=$(cut -d' ' -f2 "/tmp/bench-$name.$$" | stats)
    rm -f "/tmp/bench-$name.$$"
done
printf '%-8s %s\n' "" "start-up ms: median (min-max)    resident KiB: median (min-max)"
for name in "${names[@]}"; do
    read -r tm tlo thi <<<"${times[$name]}"
    read -r mm mlo mhi <<<"${mem[$name]}"
    printf '%-8s %8s (%s-%s)             %8s (%s-%s)\n' "$name" "$tm" "$tlo" "$thi" "$mm" "$mlo" "$mhi"
done
read -r tt _ _ <<<"${times[ticmate]}"
read -r tmm _ _ <<<"${mem[ticmate]}"
for base in bare label; do
    read -r bt _ _ <<<"${times[$base]}"
    read -r bm _ _ <<<"${mem[$base]}"
    awk -v b="$base" -v bt="$bt" -v tt="$tt" -v bm="$bm" -v tm="$tmm" -v n="$runs" 'BEGIN {
        printf "ratio ticmate/%s: start-up %.2f, memory %.2f (%d runs each)\n", b, tt / bt, tm / bm, n }'
done
