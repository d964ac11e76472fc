#!/usr/bin/env bash
# Batch calculation beside awk: a file of 10^6 rows mixing the three
# calculations, read and written by `zembriol batch` and, side by side, read
# and printed by awk. Prints each one's rows per second (the median of 3
# runs, taken in turns) and the ratio; fails below 100000 rows a second.
#
#   tools/measure-batch.sh [build-directory]
set -euo pipefail
build=${1:-build}
binary="$build/zembriol"
rows=${BATCH_ROWS:-1000000}
runs=3
floor=100000

[ -x "$binary" ] || { echo "measure-batch: no program at $binary (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="$work/readings.csv"

awk -v rows="$rows" 'BEGIN {
    srand(1)
    print "specimen,calculation,load,area,original length,final length,original area,final area"
    for (i = 0; i < rows; i++) {
        c = i % 3
        if (c == 0) printf "S%d,tensile,%d,%.4f,,,,\n", i, 1000 + int(rand() * 99000), 0.01 + rand()
        else if (c == 1) printf "S%d,elongation,,,2.000,%.3f,,\n", i, 2 + rand()
        else printf "S%d,reduction,,,,,0.2003,%.4f\n", i, rand() * 0.2
    }
}' > "$input"

seconds_of() {
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    awk -v start="$start" -v end="$end" 'BEGIN { printf "%.3f\n", end - start }'
}

batch_times=()
awk_times=()
for ((run = 0; run < runs; run++)); do
    awk_times+=("$(seconds_of awk '{ print }' "$input")")
    status=0
    batch_times+=("$(seconds_of "$binary" batch "$input")") || status=$?
    [ "$status" -eq 0 ] || { echo "measure-batch: zembriol batch failed ($status)" >&2; exit 1; }
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$(( ($# + 1) / 2 ))p"; }
batch_seconds=$(median "${batch_times[@]}")
awk_seconds=$(median "${awk_times[@]}")
batch_rate=$(awk -v n="$rows" -v s="$batch_seconds" 'BEGIN { printf "%d\n", n / s }')
awk_rate=$(awk -v n="$rows" -v s="$awk_seconds" 'BEGIN { printf "%d\n", n / s }')
ratio=$(awk -v b="$batch_seconds" -v a="$awk_seconds" 'BEGIN { printf "%.1f\n", b / a }')
echo "batch: $rows rows in ${batch_seconds}s, $batch_rate rows/s (goal: over $floor)"
echo "awk '{ print }': ${awk_seconds}s, $awk_rate rows/s; batch takes ${ratio}x awk's time"
[ "$batch_rate" -ge "$floor" ]
