#!/usr/bin/env bash
# Builds every release file of one commit into one folder: the Debian packages for amd64 and,
# cross-built, for arm64, the Windows ZIP and the Quorel.exe it holds (so that a copy of
# the exe can be checked on its own), Quorel.html and the ZIP of its site when the commit has the
# web page, and SHA256SUMS over them. The build runs on a clean copy of the commit (git archive)
# in a temporary folder, with SOURCE_DATE_EPOCH set to the commit's date, so that anyone building
# the same commit gets the same bytes.
# The Debian packages are built on the oldest system they serve, Debian 11 (glibc 2.31, GCC 10,
# Qt 5.15), in a chroot that tools/debian-chroot.sh makes and keeps, so that they install there
# and on every later system: Debian 12 and 13, Ubuntu 20.04 to 24.04 and the desktops built on
# them. That needs root (debootstrap, chroot, mount).
# Before the web part's files are taken, the page and its site are run in the whole range of old
# Chromium builds the web tests name; -b (build only) leaves that out, for a check that builds the
# same release twice (tools/test-reproducible.sh).
#   tools/release.sh [-b] [-c COMMIT] [-o OUTPUT_FOLDER] [PART...]
# PART is deb (amd64), arm64, windows or web (default: all that the commit has); OUTPUT_FOLDER
# defaults to release/ in the source folder. Needs what tools/install-deps.sh test installs.
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD

commit=HEAD
output=$repository/release
build_only=false
while getopts bc:o: option; do
    case $option in
    b) build_only=true ;;
    c) commit=$OPTARG ;;
    o) output=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
parts=("$@")

commit=$(git rev-parse --verify "$commit^{commit}")
if [ "$commit" = "$(git rev-parse HEAD)" ] &&
    [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "note: uncommitted changes are not part of the release of $commit" >&2
fi
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
# Nothing of the builder's own settings reaches the files.
export TZ=UTC LC_ALL=C.UTF-8
umask 022

work=$(mktemp -d "${TMPDIR:-/tmp}/quorel-release.XXXXXX")
source tools/debian-chroot.sh
trap 'quorel_remove_scratch "$work" chroot' EXIT
source=$work/source
mkdir -p "$source"
git archive --format=tar "$commit" | tar -x -C "$source"

if [ ${#parts[@]} -eq 0 ]; then
    parts=(deb windows)
    [ -f "$source/cmake/aarch64-linux-gnu.cmake" ] && parts+=(arm64)
    [ -d "$source/web" ] && parts+=(web)
fi

jobs=$(nproc)
files=()

# Builds the Debian package in $work/FOLDER inside the Debian 11 chroot, against Qt 5, and adds
# it to the release files. Debian 11's CMake (3.18) takes no presets: the release preset's
# settings are given here.
#   debian_package FOLDER [CMAKE_ARGUMENT...]
debian_package() {
    local folder=$1
    shift
    local base root=$work/chroot-$folder
    base=$(quorel_build_chroot)
    quorel_chroot_enter "$base" "$root"
    # Build-time tools of the arm64 build (the icon export) run under emulation.
    cp /usr/bin/qemu-aarch64-static "$root/usr/bin/"
    mkdir -p "$root/build"
    mount --bind "$work" "$root/build"
    local status=0
    quorel_chroot_run "$root" env SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" TZ=UTC LC_ALL=C.UTF-8 \
        bash -c 'set -e; umask 022; folder=$1; jobs=$2; shift 2
            cmake -G Ninja -S /build/source -B "/build/$folder" -DCMAKE_BUILD_TYPE=Release \
                -DQUOREL_BUILD_TESTS=OFF -DQUOREL_QT_MAJOR=5 "$@" >/dev/null
            cmake --build "/build/$folder" -j"$jobs"
            cd "/build/$folder" && cpack -G DEB -B "/build/$folder/package" >/dev/null' \
        build "$folder" "$jobs" "$@" || status=$?
    quorel_chroot_leave "$root"
    [ $status -eq 0 ] || exit $status
    files+=("$(ls "$work/$folder"/package/Quorel-*.deb)")
}

for part in "${parts[@]}"; do
    echo "== $part"
    case $part in
    deb) debian_package deb ;;
    arm64)
        debian_package arm64 -DCMAKE_TOOLCHAIN_FILE=/build/source/cmake/aarch64-linux-gnu.cmake
        ;;
    windows)
        (cd "$source" &&
            cmake --preset windows -B "$work/windows" -DQUOREL_BUILD_TESTS=OFF >/dev/null)
        cmake --build "$work/windows" -j"$jobs" --target zip
        files+=("$(ls "$work"/windows/Quorel-*-windows-x64.zip)" "$work/windows/win32/Quorel.exe")
        ;;
    web)
        (cd "$source" && cmake --preset web -B "$work/web" -DQUOREL_BUILD_TESTS=OFF >/dev/null)
        cmake --build "$work/web" -j"$jobs" --target quorel_page site_zip
        files+=("$(find "$work/web" -name Quorel.html -print -quit)"
                "$(ls "$work"/web/Quorel-*-site.zip)")
        # The page and its site in the whole range of old Chromium builds the web tests name.
        if ! $build_only; then
            (cd "$source" && cmake --preset web -B "$work/web-tests" >/dev/null)
            cmake --build "$work/web-tests" -j"$jobs" --target quorel_page quorel_web_tests
            ctest --test-dir "$work/web-tests" --output-on-failure -L old-chromium
        fi
        ;;
    *)
        echo "unknown part: $part (deb, arm64, windows or web)" >&2
        exit 2
        ;;
    esac
done

mkdir -p "$output"
rm -f "$output"/SHA256SUMS
for file in "${files[@]}"; do
    [ -f "$file" ] || { echo "FAIL: a release file was not made" >&2; exit 1; }
    cp "$file" "$output/"
done
(cd "$output" && for file in "${files[@]}"; do basename "$file"; done | LC_ALL=C sort |
    xargs sha256sum >SHA256SUMS)
echo "== Release of $commit ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC')) in $output"
cat "$output/SHA256SUMS"
