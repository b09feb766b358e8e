#!/usr/bin/env bash
# Builds the Debian package ticmate_<version>_<arch>.deb into the project folder and shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTICMATE_BUILD_TESTS=OFF -DTICMATE_BUILD_BENCH=OFF >/dev/null
cmake --build build/package
rm -f build/package/ticmate_*.deb
(cd build/package && cpack -G DEB >/dev/null)
deb=$(basename build/package/ticmate_*.deb)
mv "build/package/$deb" .

dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
# What the package must hold: both programs, the menu entry, the metainfo and the icons, and
# dependencies worked out from the libraries the programs link.
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/ticmate ./usr/bin/ticmate-cli \
    ./usr/share/applications/io.github.ticmate.ticmate.desktop \
    ./usr/share/metainfo/io.github.ticmate.ticmate.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/ticmate.svg \
    ./usr/share/icons/hicolor/48x48/apps/ticmate.png \
    ./usr/share/icons/hicolor/256x256/apps/ticmate.png; do
    grep -q " $path\$" <<<"$contents" || { echo "package.sh: $deb lacks $path" >&2; exit 1; }
done
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6; do
    grep -q "$library" <<<"$depends" || { echo "package.sh: $deb does not depend on $library" >&2; exit 1; }
done
echo "Built $deb"
