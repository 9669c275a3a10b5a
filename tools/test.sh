#!/usr/bin/env bash
# Builds Quorel and runs every test: the unit and window tests (offscreen, no display needed),
# the packaging checks, the core's and the form's tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, a bounded fuzzing run of the number reader and calculations, the
# Windows stage (Quorel.exe cross-built and tested under Wine), the web stage (the core and the
# form built for the browser and tested under Node, Quorel.html and its site driven in Chromium,
# Firefox and WebKit) and the arm64 stage (cross-built, tested under qemu-user, its package's
# program started); the core and the form built with Debian 11's GCC 10 and compared with the
# native core; the release files are built twice and must be the same bytes, and its Debian
# packages are installed and started on clean Debian 11, 12 and 13.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The Debian and Ubuntu systems of the last stages (tools/debian-chroot.sh) are made, or found in
# the cache, in the background while this machine builds and tests: making them is mostly waiting
# for the mirrors. A stage that finds one missing makes it itself.
source tools/debian-chroot.sh
chroots_log=$(mktemp "${TMPDIR:-/tmp}/quorel-chroots.XXXXXX")
(
    quorel_build_chroot >/dev/null &
    for release in bullseye bookworm trixie focal jammy noble; do
        quorel_chroot_base "$release" >/dev/null
    done
    wait
) >"$chroots_log" 2>&1 &
chroots=$!

echo "== Build and test"
cmake --preset default
cmake --build build -j"$jobs"
# The ten-million-sample rounding check (label "release") is for release day: ctest -L release.
ctest --test-dir build --output-on-failure -j"$jobs" -LE "release|fuzz"

echo "== The same against Qt 5, as the packages are built"
cmake --preset qt5
cmake --build build-qt5 -j"$jobs"
ctest --test-dir build-qt5 --output-on-failure -j"$jobs" -LE "release|fuzz"

echo "== Core and form tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE "release|fuzz"

echo "== Fuzzing"
cmake --preset fuzz
cmake --build build-fuzz -j"$jobs"
ctest --test-dir build-fuzz --output-on-failure -L fuzz

echo "== Windows"
bash tools/test-windows.sh

echo "== Web"
bash tools/test-web.sh

echo "== arm64"
bash tools/test-arm64.sh

echo "== The core and the form with GCC 10, in the Debian 11 chroot the packages are built in"
wait "$chroots" || true
cat "$chroots_log"
bash tools/test-gcc10.sh build

echo "== Release files built twice from this commit are the same bytes"
bash tools/test-reproducible.sh -k build-release-files

echo "== The release's packages installed on clean Debian 11, 12 and 13"
bash tools/test-debian-install.sh build-release-files/Quorel-*-amd64.deb \
    build-release-files/Quorel-*-arm64.deb build-release-files/screens
