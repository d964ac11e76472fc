#!/usr/bin/env bash
# Start to title screen, headless: zembriol draws its title screen and ends
# at its first key poll (standard input is empty), beside a bare program
# linked against the same libraries that only starts and exits. Prints the
# ratio of the two; the budget is 1.5.
set -euo pipefail
build=${1:-build}
runs=${RUNS:-200}
program=$build/zembriol
bare=$build/bench/bare_start

time_runs() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do
        ZEMBRIOL_DISPLAY=headless "$@" </dev/null >/dev/null
    done
    end=$(date +%s%N)
    echo $(((end - start) / runs))
}

# Warm the caches, then measure each side twice, interleaved.
time_runs "$bare" >/dev/null
bare_ns=$(( $(time_runs "$bare") + $(time_runs "$bare") ))
program_ns=$(( $(time_runs "$program") + $(time_runs "$program") ))
ratio=$(awk -v p="$program_ns" -v b="$bare_ns" 'BEGIN { printf "%.2f", p / b }')
echo "start to title screen (headless): $((program_ns / 2000)) us, bare program: $((bare_ns / 2000)) us, ratio $ratio (budget 1.5)"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.5) }'
