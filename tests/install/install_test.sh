#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop needs: install_test.sh BUILD
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
passed=0
failed=0
check() { # NAME COMMAND...
    local name=$1
    shift
    if "$@" >/tmp/install-check.$$ 2>&1; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $name"
        sed 's/^/  /' /tmp/install-check.$$
    fi
    rm -f /tmp/install-check.$$
}
png_size() { # FILE: "WIDTHxHEIGHT" from the PNG header
    local bytes
    read -r -a bytes < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((bytes[0] << 24) + (bytes[1] << 16) + (bytes[2] << 8) + bytes[3]))x$(((bytes[4] << 24) + (bytes[5] << 16) + (bytes[6] << 8) + bytes[7]))"
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
share=$prefix/share
id=io.github.ticmate.ticmate

check "ticmate-cli --version" test "$("$prefix/bin/ticmate-cli" --version)" = 0.1.4
# The window keeps running until closed: still running after two seconds means it started.
check "ticmate starts" bash -c "QT_QPA_PLATFORM=offscreen timeout 2 '$prefix/bin/ticmate'; [ \$? -eq 124 ]"
check "desktop entry validates" desktop-file-validate "$share/applications/$id.desktop"
check "desktop entry names the window" grep -qx 'Exec=ticmate %f' "$share/applications/$id.desktop"
check "desktop entry takes modules" grep -qx 'MimeType=audio/x-mod;audio/x-xm;audio/x-s3m;audio/x-it;' "$share/applications/$id.desktop"
check "desktop entry names the icon" grep -qx 'Icon=ticmate' "$share/applications/$id.desktop"
check "metainfo validates" appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
check "scalable icon" grep -q '<svg' "$share/icons/hicolor/scalable/apps/ticmate.svg"
for size in 48 256; do
    check "${size} px icon" test "$(png_size "$share/icons/hicolor/${size}x${size}/apps/ticmate.png")" = "${size}x${size}"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
