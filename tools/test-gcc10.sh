#!/usr/bin/env bash
# The core and the form as the packages are built: with Debian 11's GCC 10, CMake 3.18 and
# {fmt} 7.1, in the chroot tools/release.sh builds them in. Their tests run there, the rounding
# check against MPFR among them, and the core built there must give exactly what this machine's
# native core gives on a million random cases (core/tests/differential). Needs root, what
# tools/install-deps.sh test installs and the native build of the default preset.
#   tools/test-gcc10.sh [NATIVE_BUILD_FOLDER]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD
native=$(realpath "${1:-build}")/core/tests/differential/core_differential
[ -x "$native" ] || { echo "no native core_differential in $native: build the default preset" >&2; exit 1; }
source tools/debian-chroot.sh
started=$SECONDS

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorel-gcc10.XXXXXX")
root=$scratch/root
cleanup() {
    [ ! -d "$root" ] || quorel_chroot_leave "$root" || return
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT

base=$(quorel_build_chroot)
quorel_chroot_enter "$base" "$root"
mkdir -p "$root/build/source"
mount --bind -o ro "$repository" "$root/build/source"
# Only the build folder inside is written; the source is read through a read-only bind.
mount -o remount,bind,ro "$root/build/source"

echo "== core and form with $(quorel_chroot_run "$root" g++ --version | head -1)"
quorel_chroot_run "$root" bash -c '
    set -e
    cmake -G Ninja -S /build/source -B /build/gcc10 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUOREL_BUILD_GUI=OFF >/build/configure.log || { cat /build/configure.log; exit 1; }
    cmake --build /build/gcc10 -j"$1"
    cd /build/gcc10 && ctest --output-on-failure -j"$1" -LE "release|fuzz"' \
    build "$(nproc)"

echo "== the core built with GCC 10 against the native core"
runner=$scratch/in-chroot
printf '#!/bin/sh\nexec chroot %q "$@"\n' "$root" >"$runner"
chmod +x "$runner"
cmake -DNATIVE="$native" -DOTHER=/build/gcc10/core/tests/differential/core_differential \
    -DRUNNER="$runner" "-DOTHER_NAME=GCC 10 (Debian 11)" -DSEED=20261212 -DCOUNT=1000000 \
    -P core/tests/differential/compare.cmake
echo "== GCC 10 stage done in $((SECONDS - started)) s"
