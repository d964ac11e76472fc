#!/usr/bin/env bash
# Start to title screen, window display: zembriol in a window on a private
# Xvfb until the window shows its title screen (ZEMBRIOL_WINDOW_EXIT_AFTER_FIRST_FRAME
# ends it there), beside a bare SDL program that does the same work (a
# 640x480 window, a streaming texture, one converted page, one present) and
# ends. Both run many times, interleaved, inside one terminal session
# (zembriol's key waits need a terminal on standard input). Prints the
# median of the rounds' ratios; fails over the budget of 1.2.
#
#   tools/measure-window-startup.sh [build-directory]
set -euo pipefail
. "$(dirname "$0")/lib/private-xvfb.sh"

build=${1:-build}
runs=${RUNS:-100}
budget=1.2
program=$(realpath -m "$build/zembriol")
bare=$(realpath -m "$build/bench/bare_window")

for tool in Xvfb script; do
    command -v "$tool" >/dev/null 2>&1 || { echo "measure-window-startup: $tool is not installed" >&2; exit 1; }
done
for binary in "$program" "$bare"; do
    [ -x "$binary" ] || { echo "measure-window-startup: no program at $binary (build it first)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# 1024x768 leaves zembriol's window at scale 1, the bare one's size.
start_private_xvfb measure-window-startup 1024x768x24 "$work"

# The timing loop, run inside the terminal session. Each run is timed on
# its own (EPOCHREALTIME, no extra process); a run that fails or writes an
# error stops the measurement. The first round only warms the caches.
cat >"$work/loop.sh" <<'LOOP'
set -u
program=$1 bare=$2 runs=$3 out=$4
microseconds() { local t=${EPOCHREALTIME/[.,]/}; elapsed_now=$((10#$t)); }
# Sets elapsed to the microseconds one run of the command took; its standard
# handles are the session's terminal.
time_one() {
    local start status=0
    microseconds; start=$elapsed_now
    "$@" </dev/tty >/dev/tty 2>>"$out.errors" || status=$?
    microseconds; elapsed=$((elapsed_now - start))
    if ((status != 0)); then echo "$1 failed with status $status" >>"$out.errors"; exit 1; fi
}
bare_times=() program_times=()
for ((i = 0; i <= runs; i++)); do
    time_one "$bare"; ((i > 0)) && bare_times+=("$elapsed")
    time_one "$program"; ((i > 0)) && program_times+=("$elapsed")
done
echo "${bare_times[*]}" >"$out.bare"
echo "${program_times[*]}" >"$out.program"
LOOP

# Once without the exit aid: zembriol must be waiting at its title screen
# in a window, not ended (as it would be if it fell back to another display).
DISPLAY=$display ZEMBRIOL_DISPLAY=window SDL_AUDIODRIVER=dummy \
    script -qec "timeout 2 $program 2>$work/check.errors; echo \$? >$work/check.status" /dev/null </dev/null >/dev/null 2>&1 || true
if [ "$(cat "$work/check.status" 2>/dev/null)" != 124 ] || [ -s "$work/check.errors" ]; then
    echo "measure-window-startup: zembriol did not wait at its title screen in a window" >&2
    cat "$work/check.errors" >&2 2>/dev/null || true
    exit 1
fi

: >"$work/result.errors"
DISPLAY=$display ZEMBRIOL_DISPLAY=window ZEMBRIOL_WINDOW_EXIT_AFTER_FIRST_FRAME=1 SDL_AUDIODRIVER=dummy \
    script -qec "bash $work/loop.sh $program $bare $runs $work/result" /dev/null </dev/null >/dev/null 2>&1 || true
if [ ! -s "$work/result.program" ] || [ -s "$work/result.errors" ]; then
    echo "measure-window-startup: a run failed" >&2
    cat "$work/result.errors" >&2 2>/dev/null || true
    exit 1
fi

# Each round gives a ratio of its two runs, taken one right after the
# other; the budget is on the median ratio, printed with the lowest and
# highest and with the median times.
median() { tr ' ' '\n' <"$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
bare_us=$(median "$work/result.bare")
program_us=$(median "$work/result.program")
paste -d' ' <(tr ' ' '\n' <"$work/result.program") <(tr ' ' '\n' <"$work/result.bare") \
    | awk '$2 > 0 { printf "%.4f\n", $1 / $2 }' | sort -n >"$work/ratios"
rounds=$(wc -l <"$work/ratios")
[ "$rounds" -gt 0 ] || { echo "measure-window-startup: nothing measured" >&2; exit 1; }
ratio=$(awk '{ v[NR] = $1 } END { printf "%.2f", v[int((NR + 1) / 2)] }' "$work/ratios")
lowest=$(head -n 1 "$work/ratios")
highest=$(tail -n 1 "$work/ratios")
printf 'first frame in a window / a bare SDL program doing the same work: ratio median %s (min %.2f, max %.2f, %d rounds; %d us against %d us) budget %s: ' \
    "$ratio" "$lowest" "$highest" "$rounds" "$program_us" "$bare_us" "$budget"
if awk -v r="$ratio" -v l="$budget" 'BEGIN { exit !(r <= l) }'; then echo within; else echo "OVER BUDGET"; exit 1; fi
