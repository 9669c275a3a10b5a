#!/usr/bin/env bash
# wine-run.sh against stand-in Wine programs: output and status pass through as they are; a
# program Wine never started (a failure with no output at all) is started once more and the run
# says so; a program that printed anything and failed is never started again.
set -uo pipefail
runner=$(cd "$(dirname "$0")/.." && pwd)/wine-run.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A stand-in Wine: each start is counted in $scratch/starts, then it does what `behaviour` says
# for that start (a shell line; "$@" is the program and its arguments).
stand_in() {
    local name=$1
    shift
    local script=$scratch/$name
    {
        echo '#!/usr/bin/env bash'
        echo "echo x >> '$scratch/starts'"
        echo 'start=$(wc -l < '"'$scratch/starts'"')'
        echo 'case $start in'
        local n=1
        for behaviour in "$@"; do
            echo "$n) $behaviour ;;"
            n=$((n + 1))
        done
        echo 'esac'
    } > "$script"
    chmod +x "$script"
    echo "$script"
}

# Whether FILE's text matches PATTERN; an empty PATTERN wants an empty file.
matches() {
    if [ -z "$1" ]; then [ ! -s "$2" ]; else grep -qE "$1" "$2"; fi
}

# check NAME EXPECTED_STATUS EXPECTED_STARTS EXPECTED_OUT EXPECTED_ERR_PATTERN WINE
check() {
    local name=$1 want_status=$2 want_starts=$3 want_out=$4 want_err=$5 wine=$6
    rm -f "$scratch/starts"
    bash "$runner" "$wine" program.exe --flag > "$scratch/out" 2> "$scratch/err"
    local status=$? starts
    starts=$(wc -l < "$scratch/starts")
    local out
    out=$(cat "$scratch/out")
    if [ "$status" != "$want_status" ] || [ "$starts" != "$want_starts" ] ||
        [ "$out" != "$want_out" ] || ! matches "$want_err" "$scratch/err"; then
        echo "FAIL $name: status $status (want $want_status), starts $starts (want $want_starts)," \
            "output '$out' (want '$want_out'), error output: $(cat "$scratch/err")"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check "a passing program runs once, its output and arguments passed through" 0 1 "ran program.exe --flag" '' \
    "$(stand_in pass 'echo "ran $*"; exit 0')"
check "a program that printed and failed is not started again" 3 1 "half" 'broke' \
    "$(stand_in printed-failure 'echo half; echo broke >&2; exit 3')"
check "an error message alone counts as output" 4 1 "" 'broke' \
    "$(stand_in error-only 'echo broke >&2; exit 4')"
check "a silent failure is started once more, and the run says so" 0 2 "ran" 'did not start program.exe' \
    "$(stand_in silent-then-pass 'exit 1' 'echo ran; exit 0')"
check "two silent failures end with the second's status" 7 2 "" 'did not start' \
    "$(stand_in silent-twice 'exit 1' 'exit 7')"

[ "$failures" -eq 0 ]
