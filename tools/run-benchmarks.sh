#!/usr/bin/env bash
# Runs every benchmark built in the given build directory and prints its
# results; a benchmark that fails (one over its budget, say) fails the run.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
benchmarks=("$build"/bench/*_bench)
if [ ${#benchmarks[@]} -eq 0 ]; then
    echo "no benchmarks built in $build/bench"
    exit 1
fi
passed=0
failed=0
for benchmark in "${benchmarks[@]}"; do
    [ -x "$benchmark" ] || continue
    echo "== $(basename "$benchmark")"
    if "$benchmark" --benchmark_color=false; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "$(basename "$benchmark") failed"
    fi
    echo
done
for script in tools/measure-*.sh; do
    echo "== $(basename "$script")"
    if "$script" "$build"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "$(basename "$script") failed"
    fi
    echo
done
echo "benchmarks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
