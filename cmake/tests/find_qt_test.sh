#!/usr/bin/env bash
# find_qt.cmake against stand-in Qt packages of chosen versions, with the system's own Qt out of
# sight: left to choose, it takes a recent enough Qt 6 and otherwise Qt 5; asked for one, it takes
# that one or fails; with neither recent enough, it fails and says what it needs.
set -uo pipefail
finder=$(cd "$(dirname "$0")/.." && pwd)/find_qt.cmake
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A stand-in QtN package of VERSION, with a Widgets component, under PREFIX.
stand_in() {
    local prefix=$1 major=$2 version=$3
    local dir=$prefix/lib/cmake/Qt$major
    mkdir -p "$dir"
    echo "set(Qt${major}_VERSION $version)" > "$dir/Qt${major}Config.cmake"
    cat > "$dir/Qt${major}ConfigVersion.cmake" <<VERSION
set(PACKAGE_VERSION $version)
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION OR NOT PACKAGE_FIND_VERSION_MAJOR EQUAL $major)
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
VERSION
}

# check NAME QT6_VERSION QT5_VERSION QUOREL_QT_MAJOR WANT (a version, or "fails"); "-" for none.
check() {
    local name=$1 qt6=$2 qt5=$3 asked=$4 want=$5
    local case_dir=$scratch/$((++count))
    mkdir -p "$case_dir/source" "$case_dir/prefix"
    [ "$qt6" = - ] || stand_in "$case_dir/prefix" 6 "$qt6"
    [ "$qt5" = - ] || stand_in "$case_dir/prefix" 5 "$qt5"
    cat > "$case_dir/source/CMakeLists.txt" <<PROJECT
cmake_minimum_required(VERSION 3.18)
project(find_qt_test NONE)
include($finder)
file(WRITE \${PROJECT_BINARY_DIR}/chosen "\${\${QUOREL_QT}_VERSION}")
PROJECT
    local options=(-S "$case_dir/source" -B "$case_dir/build" "${generator[@]}"
                   -DCMAKE_PREFIX_PATH="$case_dir/prefix"
                   -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF
                   -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
    [ "$asked" = - ] || options+=(-DQUOREL_QT_MAJOR="$asked")
    local got
    if env -u Qt6_DIR -u Qt5_DIR -u CMAKE_PREFIX_PATH cmake "${options[@]}" > "$case_dir/log" 2>&1; then
        got=$(cat "$case_dir/build/chosen")
    elif grep -q "find_qt.cmake" "$case_dir/log"; then
        got=fails
    else
        got="a failure elsewhere"
    fi
    if [ "$got" != "$want" ]; then
        echo "FAIL $name: got $got, want $want"
        sed 's/^/    /' "$case_dir/log"
        failures=$((failures + 1))
    else
        echo "ok   $name: $got"
    fi
}
count=0
# The system's paths are out of the search, the build tool's too: name it.
if command -v ninja > /dev/null; then
    generator=(-G Ninja -DCMAKE_MAKE_PROGRAM="$(command -v ninja)")
else
    generator=(-G "Unix Makefiles" -DCMAKE_MAKE_PROGRAM="$(command -v make)")
fi

#     what                                         Qt 6   Qt 5    asked  takes
check "a recent Qt 6 is taken before Qt 5"         6.4.2  5.15.8  -      6.4.2
check "an older Qt 6 gives way to Qt 5"            6.2.4  5.15.3  -      5.15.3
check "Qt 5 alone is taken"                        -      5.12.8  -      5.12.8
check "Qt 5 older than 5.12 is refused"            -      5.11.3  -      fails
check "an older Qt 6 alone is refused"             6.2.4  -       -      fails
check "asked for Qt 5, Qt 5 is taken"              6.4.2  5.15.8  5      5.15.8
check "asked for Qt 6, an older one is refused"    6.2.4  5.15.3  6      fails

if grep -q "needs Qt 6.4 or later, or Qt 5.12 or later" "$scratch/4/log"; then
    echo "ok   the refusal names both versions"
else
    echo "FAIL the refusal names both versions:"; sed 's/^/    /' "$scratch/4/log"
    failures=$((failures + 1))
fi
exit $((failures > 0))
