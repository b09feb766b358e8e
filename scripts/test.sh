#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
#   scripts/test.sh             build/test
#   scripts/test.sh --sanitize  build/sanitize, with AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

build=build/test
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTICMATE_WERROR=ON)
case "${1:-}" in
"") ;;
--sanitize)
    build=build/sanitize
    options=(-DCMAKE_BUILD_TYPE=Debug -DTICMATE_WERROR=ON -DTICMATE_SANITIZE=ON)
    ;;
*)
    echo "usage: scripts/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac

cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure
