#!/usr/bin/env bash
# Redirected runs against mawk: the program over the headless display with
# no pictures, its input 3,000 rounds of the three calculators from a file
# and its output to a file, beside mawk copying the transcript that run
# writes (`{ print }`, the same bytes: a yardstick that does no arithmetic
# at all), in interleaved rounds. Fails when the median ratio of the
# program's time to mawk's is over 3: writing every pixel of the pages
# nobody sees (clearing, lines, glyphs) made it 5.5 to 8.5 (median 6.2).
#
#   tools/measure-redirected-transcript.sh [build-directory]
set -euo pipefail
build=${1:-build}
binary="$build/zembriol"
rounds=9
calculations=3000
budget=3

command -v mawk >/dev/null 2>&1 || { echo "measure-redirected-transcript: mawk is not installed" >&2; exit 1; }
[ -x "$binary" ] || { echo "measure-redirected-transcript: no program at $binary (build it first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mawk -v n="$calculations" 'BEGIN {
    printf " "
    for (i = 0; i < n; i++)
        printf "1\r%d\r%d\r 2\r%d\r%d.5\r 3\r2\r1\r ", 60000 + i, 2 + i % 7, 2 + i % 5, 2 + i % 3
    printf "X\r "
}' >"$work/input"
ZEMBRIOL_DISPLAY=headless "$binary" <"$work/input" >"$work/transcript" \
    || { echo "measure-redirected-transcript: the session did not end normally" >&2; exit 1; }
mawk '{ print }' "$work/transcript" >"$work/copy"
cmp -s "$work/transcript" "$work/copy" \
    || { echo "measure-redirected-transcript: mawk's copy differs from the transcript" >&2; exit 1; }

now() { date +%s%N; }
for ((round = 0; round < rounds; round++)); do
    start=$(now)
    ZEMBRIOL_DISPLAY=headless "$binary" <"$work/input" >"$work/out"
    middle=$(now)
    mawk '{ print }' "$work/transcript" >"$work/copy"
    end=$(now)
    cmp -s "$work/out" "$work/transcript" || { echo "measure-redirected-transcript: a run wrote other bytes" >&2; exit 1; }
    echo "$((middle - start)) $((end - middle))"
done | sort -n -k1,1 | mawk -v budget="$budget" -v bytes="$(wc -c <"$work/transcript")" -v n="$calculations" '
    { program[NR] = $1; yardstick[NR] = $2; ratio[NR] = $1 / $2 }
    END {
        count = NR
        for (i = 1; i <= count; i++)
            for (j = i + 1; j <= count; j++)
                if (ratio[j] < ratio[i]) { t = ratio[i]; ratio[i] = ratio[j]; ratio[j] = t }
        median = ratio[int((count + 1) / 2)]
        printf "redirected transcript (%d calculations, %d bytes): program %.1f ms median, %.0f calculations a second\n", \
            3 * n, bytes, program[int((count + 1) / 2)] / 1e6, 3 * n / (program[int((count + 1) / 2)] / 1e9)
        printf "ratio to mawk copying it: min %.2f median %.2f max %.2f budget %.1f: %s\n", \
            ratio[1], median, ratio[count], budget, (median <= budget ? "within" : "OVER BUDGET")
        exit !(median <= budget)
    }'
