#!/usr/bin/env bash
# Runs the wave generator in the real window under Xvfb and reports CPU use and resident memory:
#   scripts/soak.sh [SECONDS [MARK]]   (default 600 s, memory compared with the mark at 60 s)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTICMATE_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target window_soak >/dev/null
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/window_soak \
    "${1:-600}" "${2:-60}" 2>/dev/null
