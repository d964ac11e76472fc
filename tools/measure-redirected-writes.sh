#!/usr/bin/env bash
# Redirected standard output: the write system calls between two waits for
# input. bench/redirected_writes runs the program headless under strace,
# its standard input a pipe that a session's bytes arrive on one at a time;
# a wait is a poll of that pipe that may block, or the marker the harness
# writes at each wait of the display (the timed pause). No stretch between
# two waits may hold more than one write to standard output.
#
#   tools/measure-redirected-writes.sh [build-directory]
set -euo pipefail
build=${1:-build}
harness="$build/bench/redirected_writes"
budget=1

command -v strace >/dev/null 2>&1 || { echo "measure-redirected-writes: strace is not installed" >&2; exit 1; }
[ -x "$harness" ] || { echo "measure-redirected-writes: no program at $harness (build it first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
strace -f -qq -e trace=write,poll,ppoll -o "$work/trace" "$harness" >"$work/report" \
    || { echo "measure-redirected-writes: the session did not end normally" >&2; cat "$work/report" >&2; exit 1; }
read -r _ _ input _ output _ marker <"$work/report"

awk -v input="$input" -v output="$output" -v marker="$marker" -v budget="$budget" '
    $0 ~ " (poll|ppoll)\\(\\[\\{fd=" input "," && $0 !~ "\\], 1, 0\\) *=" { wait_seen(); next }
    $0 ~ " write\\(" marker "," { wait_seen(); next }
    $0 ~ " write\\(" output "," { writes++; since++ }
    function wait_seen() { waits++; if (since > most) most = since; since = 0 }
    END {
        if (waits == 0) { print "measure-redirected-writes: no wait for input seen"; exit 1 }
        printf "redirected output: %d waits for input, %d writes to standard output, at most %d between two waits (%d after the last) budget %d: %s\n", \
            waits, writes, most, since, budget, (most <= budget ? "within" : "OVER BUDGET")
        exit !(most <= budget)
    }' "$work/trace"
