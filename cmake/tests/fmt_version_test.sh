#!/usr/bin/env bash
# The project refuses a {fmt} older than the one it is written for, saying which it found, and
# takes a recent one wherever that one keeps its version (core.h before {fmt} 11, base.h from 11).
# Configures the core and the form only, against stand-in {fmt} folders.
set -uo pipefail
# Further options for every configure (the enclosing build's compiler, say).
extra_options=("$@")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
count=0
generator=Ninja
command -v ninja > /dev/null || generator="Unix Makefiles"

# check NAME VERSION_HEADER FMT_VERSION WANT ("configures", or the text the refusal must hold)
check() {
    local name=$1 header=$2 version=$3 want=$4
    local case_dir=$scratch/$((++count))
    mkdir -p "$case_dir/include/fmt"
    touch "$case_dir/include/fmt/format.h" "$case_dir/include/fmt/core.h"
    echo "#define FMT_VERSION $version" > "$case_dir/include/fmt/$header"
    local got
    if cmake -S "$source_dir" -B "$case_dir/build" -G "$generator" -DQUOREL_BUILD_GUI=OFF \
        -DQUOREL_BUILD_TESTS=OFF "${extra_options[@]}" -DQUOREL_NUMBER_LIBS_SOURCE="$case_dir/include" \
        > "$case_dir/log" 2>&1; then
        got=configures
    elif tr -s ' \n' ' ' < "$case_dir/log" | grep -qF "$want"; then
        got=$want
    else
        got="a failure without \"$want\""
    fi
    if [ "$got" != "$want" ]; then
        echo "FAIL $name: $got"
        sed 's/^/    /' "$case_dir/log"
        failures=$((failures + 1))
    else
        echo "ok   $name: $got"
    fi
}

#     what                                  header   version  result
check "Ubuntu 20.04's 6.1 is refused"       core.h   60102    "needs {fmt} 7.1 or later; $scratch/1/include has 6.1."
check "7.0 is refused"                      core.h   70003    "has 7.0."
check "Debian 11's 7.1 is taken"            core.h   70103    configures
check "Debian 12's 9.1 is taken"            core.h   90100    configures
check "11.0 is taken, from base.h"          base.h   110000   configures

exit $((failures > 0))
