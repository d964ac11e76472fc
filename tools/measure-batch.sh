#!/usr/bin/env bash
# Batch calculation beside mawk: a file of rows mixing the three
# calculations, read and written by `zembriol batch` and, side by side,
# by a mawk program that reads the same rows, calculates each (in doubles,
# no rounding rules, no checks) and writes it with its result, in
# interleaved rounds, each in turns first. Both read and write about as
# much and take about as long, so a busy machine slows them alike. Prints
# the rounds' ratios of the program's time to mawk's (min, median, max)
# and the program's rows a second; fails when the median ratio is over the
# budget.
#
#   tools/measure-batch.sh [build-directory]
set -euo pipefail
build=${1:-build}
binary="$build/zembriol"
rows=${BATCH_ROWS:-300000}
rounds=15
budget=3

command -v mawk >/dev/null 2>&1 || { echo "measure-batch: mawk is not installed" >&2; exit 1; }
[ -x "$binary" ] || { echo "measure-batch: no program at $binary (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="$work/readings.csv"

mawk -v rows="$rows" 'BEGIN {
    srand(1)
    print "specimen,calculation,load,area,original length,final length,original area,final area"
    for (i = 0; i < rows; i++) {
        c = i % 3
        if (c == 0) printf "S%d,tensile,%d,%.4f,,,,\n", i, 1000 + int(rand() * 99000), 0.01 + rand()
        else if (c == 1) printf "S%d,elongation,,,2.000,%.3f,,\n", i, 2 + rand()
        else printf "S%d,reduction,,,,,0.2003,%.4f\n", i, rand() * 0.2
    }
}' >"$input"

"$binary" batch "$input" >"$work/expected" \
    || { echo "measure-batch: zembriol batch failed ($?)" >&2; exit 1; }
[ "$(wc -l <"$work/expected")" -gt "$rows" ] \
    || { echo "measure-batch: zembriol batch wrote fewer rows than it read" >&2; exit 1; }

now() { date +%s%N; }
run_batch() {
    "$binary" batch "$input" >"$work/out" || { echo "measure-batch: zembriol batch failed" >&2; return 1; }
}
# The yardstick: each row's calculation and a row of results, in mawk.
run_mawk() {
    mawk -F, 'NR == 1 { print $0 ",result as shown,result,unit"; next }
        $2 == "tensile" { r = $3 / $4; printf "%s,%.0f,%.6f,lb / in²\n", $0, r, r; next }
        $2 == "elongation" { r = ($6 - $5) / $5 * 100; printf "%s,%.3f,%.6f,%%\n", $0, r, r; next }
        { r = ($7 - $8) / $7 * 100; printf "%s,%.3f,%.6f,%%\n", $0, r, r }' "$input" >"$work/copy"
}
run_mawk  # warms the caches
for ((round = 0; round < rounds; round++)); do
    if ((round % 2 == 0)); then
        start=$(now); run_batch; middle=$(now); run_mawk; end=$(now)
        echo "$((middle - start)) $((end - middle))"
    else
        start=$(now); run_mawk; middle=$(now); run_batch; end=$(now)
        echo "$((end - middle)) $((middle - start))"
    fi
done >"$work/times"
cmp -s "$work/out" "$work/expected" || { echo "measure-batch: a run wrote other bytes" >&2; exit 1; }

mawk -v budget="$budget" -v rows="$rows" '
    { program[NR] = $1; yardstick[NR] = $2; ratio[NR] = $1 / $2 }
    function sort(v, n,    i, j, t) {
        for (i = 1; i <= n; i++)
            for (j = i + 1; j <= n; j++)
                if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    }
    END {
        n = NR
        if (n == 0) { print "measure-batch: nothing measured"; exit 1 }
        sort(ratio, n); sort(program, n); sort(yardstick, n)
        m = int((n + 1) / 2)
        printf "batch of %d rows: median %.0f ms, %.0f rows a second (fastest round %.0f); mawk calculating them: %.1f ms\n", \
            rows, program[m] / 1e6, rows / (program[m] / 1e9), rows / (program[1] / 1e9), yardstick[m] / 1e6
        printf "batch / mawk calculating the rows: ratio median %.2f (min %.2f, max %.2f, %d rounds) budget %d: %s\n", \
            ratio[m], ratio[1], ratio[n], n, budget, (ratio[m] <= budget ? "within" : "OVER BUDGET")
        exit !(ratio[m] <= budget)
    }' "$work/times"
