#!/usr/bin/env bash
# Start to title screen, window display: zembriol in a window on a private
# Xvfb until the window shows its title screen (ZEMBRIOL_WINDOW_EXIT_AFTER_FIRST_FRAME
# ends it there), beside a bare SDL program that does the same work (a
# 640x480 window, a streaming texture, one converted page, one present) and
# ends. Both run many times, interleaved and in turns first, inside one
# terminal session (zembriol's key waits need a terminal on standard
# input). Each round gives two ratios: of the time to the first frame, and
# of the CPU used to it. Prints each one's median, lowest and highest;
# fails when a median is over its budget.
#
# What they catch: loading SDL and opening the window are most of both
# sides' work (about 130 ms of CPU), the program's own part 10 to 20 ms.
# The CPU ratio (1.05 to 1.10) goes to 1.2 and over when that part is done
# twice; the time ratio (1.05 to 1.2, the X server is shared and busy too)
# fails when the program waits about 80 ms more before its first frame.
#   tools/measure-window-startup.sh [build-directory]
set -euo pipefail
. "$(dirname "$0")/lib/private-xvfb.sh"

build=${1:-build}
runs=${RUNS:-100}
elapsed_budget=1.3
cpu_budget=1.15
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
TIMEFORMAT='%3R %3U %3S'
# Appends "microseconds-elapsed microseconds-of-CPU" for one run of the
# command to FILE; its standard handles are the session's terminal.
time_one() {
    local file=$1 status=0 times
    shift
    times=$({ time "$@" </dev/tty >/dev/tty 2>>"$out.errors"; } 2>&1) || status=$?
    if ((status != 0)); then echo "$1 failed with status $status" >>"$out.errors"; exit 1; fi
    [ -n "$file" ] && echo "$times" | awk '{ printf "%d %d\n", $1 * 1e6, ($2 + $3) * 1e6 }' >>"$file"
}
for ((i = 0; i <= runs; i++)); do
    ((i > 0)) && bare_file=$out.bare program_file=$out.program || bare_file= program_file=
    if ((i % 2 == 0)); then
        time_one "$bare_file" "$bare"; time_one "$program_file" "$program"
    else
        time_one "$program_file" "$program"; time_one "$bare_file" "$bare"
    fi
done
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

# Each round gives two ratios of its two runs, taken one right after the
# other: of the time to the first frame and of the CPU used to it. The
# budgets are on the median ratios, printed with the lowest and highest
# and with the median times.
if [ ! -s "$work/result.program" ] || [ ! -s "$work/result.bare" ]; then
    echo "measure-window-startup: nothing measured" >&2
    exit 1
fi
paste -d' ' "$work/result.program" "$work/result.bare" | awk \
    -v elapsed_budget="$elapsed_budget" -v cpu_budget="$cpu_budget" '
    function sort(v, n,    i, j, t) {
        for (i = 1; i <= n; i++)
            for (j = i + 1; j <= n; j++)
                if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    }
    $3 > 0 && $4 > 0 {
        n++
        elapsed[n] = $1 / $3; cpu[n] = $2 / $4
        program_elapsed[n] = $1; bare_elapsed[n] = $3; program_cpu[n] = $2; bare_cpu[n] = $4
    }
    END {
        if (n == 0) { print "measure-window-startup: nothing measured"; exit 1 }
        sort(elapsed, n); sort(cpu, n)
        sort(program_elapsed, n); sort(bare_elapsed, n); sort(program_cpu, n); sort(bare_cpu, n)
        m = int((n + 1) / 2)
        ok_elapsed = elapsed[m] <= elapsed_budget; ok_cpu = cpu[m] <= cpu_budget
        printf "first frame in a window / a bare SDL program doing the same work: ratio median %.2f (min %.2f, max %.2f, %d rounds; %.0f ms against %.0f ms) budget %.2f: %s\n", \
            elapsed[m], elapsed[1], elapsed[n], n, program_elapsed[m] / 1000, bare_elapsed[m] / 1000, elapsed_budget, \
            ok_elapsed ? "within" : "OVER BUDGET"
        printf "CPU to the first frame / the bare program'"'"'s: ratio median %.2f (min %.2f, max %.2f, %d rounds; %.0f ms against %.0f ms) budget %.2f: %s\n", \
            cpu[m], cpu[1], cpu[n], n, program_cpu[m] / 1000, bare_cpu[m] / 1000, cpu_budget, ok_cpu ? "within" : "OVER BUDGET"
        exit !(ok_elapsed && ok_cpu)
    }'
