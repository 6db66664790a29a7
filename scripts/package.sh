#!/usr/bin/env bash
# Builds the Debian package from a clean tree (the committed HEAD, exported afresh) with
# Debian's hardening flags, checks the desktop entry and the AppStream metainfo, and runs
# lintian on the result.
#   scripts/package.sh [WYJSCIE]     (default: build-pakiet/; the .deb lands there)
# The chroot install test: DROGOWID_TEST_PACKAGE=1 scripts/test.sh, or
# scripts/test_pakietu.sh build-pakiet/drogowid_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
zrodlo=$PWD
wyjscie=$(realpath -m "${1:-build-pakiet}")

scripts/install-deps.sh
scripts/install-deps.sh dpkg-dev lintian desktop-file-utils appstream

robocze=$(mktemp -d)
trap 'rm -rf "$robocze"' EXIT
git -C "$zrodlo" archive --format=tar HEAD | tar -x -C "$robocze"
[ -n "$(git -C "$zrodlo" status --porcelain)" ] &&
  echo "Uwaga: pakiet powstaje z HEAD; niezatwierdzone zmiany go nie dotyczą." >&2

desktop-file-validate "$robocze/packaging/drogowid.desktop"
appstreamcli validate --no-net --pedantic "$robocze/packaging/pl.drogowid.drogowid.metainfo.xml"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$robocze" -B "$robocze/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DDROGOWID_TESTS=OFF -DDROGOWID_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$robocze/build" -j "$(nproc)"
(cd "$robocze/build" && cpack -G DEB)

mkdir -p "$wyjscie"
cp "$robocze"/build/drogowid_*.deb "$wyjscie/"
deb=$(ls "$wyjscie"/drogowid_*.deb | tail -n 1)
echo "Pakiet: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
# Errors fail the build; the warnings that stay are explained in the README.
lintian --fail-on error --info "$deb"
