# Shared by the scripts: the Debian packages the project needs, and how they get installed.
# shellcheck shell=bash

# To build the window and the command line; libopenmpt reads module files.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins libcli11-dev
    libopenmpt-dev fonts-liberation2)
# To build and run the tests and benchmarks: xvfb, xauth and xclip for the tests on a real X
# server and its clipboard, desktop-file-utils and appstream to check what installs, time to
# measure the command line's memory.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xclip desktop-file-utils appstream
    time)

# Installs those of the given packages that are missing; apt-get update runs first.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
