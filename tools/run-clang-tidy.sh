#!/usr/bin/env bash
# make lint: clang-tidy with the checks of .clang-tidy over the sources of
# src/, tools/, bench/ and tests/ (their headers with them) from a plain
# build's compile commands, and over fuzz/ from a fuzzing build's, in
# parallel. Fails on any finding. Usage: run-clang-tidy.sh BUILD FUZZ_BUILD
# [JOBS], each a configured build (for its compile_commands.json).
set -euo pipefail
build=${1:?usage: run-clang-tidy.sh BUILD FUZZ_BUILD [JOBS]}
fuzz_build=${2:?usage: run-clang-tidy.sh BUILD FUZZ_BUILD [JOBS]}
jobs=${3:-$(nproc)}
cd "$(dirname "$0")/.."
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The runner prints each command it runs, and colours; only the findings are shown.
status=0
"$runner" -clang-tidy-binary "$tidy" -p "$build" -j "$jobs" -quiet "$PWD/(src|tools|bench|tests)/" >"$log" 2>&1 || status=1
"$runner" -clang-tidy-binary "$tidy" -p "$fuzz_build" -j "$jobs" -quiet "$PWD/fuzz/" >>"$log" 2>&1 || status=1
if [ "$status" -eq 0 ]; then
    echo "clang-tidy: no findings in $(grep -c "^$tidy " "$log") files"
else
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v "^$tidy \|warnings\? generated\|^Suppressed \|^Use -header-filter" >&2 || true
    echo "clang-tidy: the findings above" >&2
    exit 1
fi
