#!/usr/bin/env bash
# The project configured as someone without the presets would (plain cmake, no build type) builds
# optimised, as the default preset does; a type given is kept; a multi-configuration generator is
# left to choose at build time. Configures the core and the form only.
set -uo pipefail
# Further options for every configure (the enclosing build's compiler, say).
extra_options=("$@")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
count=0

# check NAME GENERATOR GIVEN WANT_TYPE WANT_OPTIMISATION ("-" for none; "any" not checked)
check() {
    local name=$1 generator=$2 given=$3 want_type=$4 want_optimisation=$5
    local build=$scratch/$((++count))
    local options=(-S "$source_dir" -B "$build" -G "$generator" -DQUOREL_BUILD_GUI=OFF
                   -DQUOREL_BUILD_TESTS=OFF "${extra_options[@]}")
    [ "$given" = - ] || options+=(-DCMAKE_BUILD_TYPE="$given")
    if ! cmake "${options[@]}" > "$build.log" 2>&1; then
        echo "FAIL $name: configuring failed"
        sed 's/^/    /' "$build.log"
        failures=$((failures + 1))
        return
    fi
    local type optimisation=-
    type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
    # How the core's sources are compiled, as the build will compile them.
    if [ -f "$build/compile_commands.json" ]; then
        optimisation=$(grep -o -- ' -O[0-9s]' "$build/compile_commands.json" | sort -u | tr -d ' ' | tr '\n' ' ')
        optimisation=${optimisation% }
        [ -n "$optimisation" ] || optimisation=none
    fi
    [ "$want_optimisation" = any ] && optimisation=any
    if [ "${type:--}" != "$want_type" ] || [ "$optimisation" != "$want_optimisation" ]; then
        echo "FAIL $name: type ${type:--}, optimisation $optimisation; want $want_type, $want_optimisation"
        failures=$((failures + 1))
    else
        echo "ok   $name: type ${type:--}, optimisation $optimisation"
    fi
}

single=Ninja
command -v ninja > /dev/null || single="Unix Makefiles"
multi="Ninja Multi-Config"
command -v ninja > /dev/null || multi=-

#     what                                          generator   given    type            optimisation
check "no type given: optimised, as the preset"     "$single"   -        RelWithDebInfo  -O2
check "a type given is kept"                        "$single"   Debug    Debug           none
check "a type given is kept"                        "$single"   Release  Release         -O3
[ "$multi" = - ] ||
check "multi-configuration: chosen when building"   "$multi"    -        -               any

exit $((failures > 0))
