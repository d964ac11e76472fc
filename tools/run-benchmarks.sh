#!/usr/bin/env bash
# Runs every benchmark built in the given build directory and every
# tools/measure-*.sh script, and prints their results, then one summary
# line (N passed, M failed, and which failed); one that fails (one over
# its budget, or one that could not measure) fails the run. Writes
# nothing outside the build directory, the temporary folder and HOME.
#
#   tools/run-benchmarks.sh [build-directory]   (the web page: $WEB_BUILD)
set -euo pipefail
build=$(realpath -m "${1:-build}")
WEB_BUILD=$(realpath -m "${WEB_BUILD:-build-web}")
export WEB_BUILD
cd "$(dirname "$0")/.."
passed=0
failed=0
failures=()

run_one() {
    local name=$1 started status=0
    shift
    echo "== $name"
    started=$SECONDS
    "$@" || status=$?
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        failures+=("$name")
        echo "$name failed (status $status)"
    fi
    echo "($((SECONDS - started)) s)"
    echo
}

shopt -s nullglob
for benchmark in "$build"/bench/*_bench; do
    [ -x "$benchmark" ] && run_one "$(basename "$benchmark")" "$benchmark"
done
for script in tools/measure-*.sh; do
    run_one "$(basename "$script")" "$script" "$build"
done
echo "benchmarks: $passed passed, $failed failed${failures[*]:+ (${failures[*]})}"
[ "$failed" -eq 0 ]
