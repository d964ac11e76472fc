#!/usr/bin/env bash
# Runs every benchmark built in the given build directory and every
# tools/measure-*.sh script, and prints their results; one that fails (one
# over its budget, say) fails the run.
set -euo pipefail
build=${1:-build}
passed=0
failed=0

run_one() {
    local name=$1
    shift
    echo "== $name"
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "$name failed"
    fi
    echo
}

shopt -s nullglob
for benchmark in "$build"/bench/*_bench; do
    [ -x "$benchmark" ] && run_one "$(basename "$benchmark")" "$benchmark"
done
for script in tools/measure-*.sh; do
    run_one "$(basename "$script")" "$script" "$build"
done
echo "benchmarks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
