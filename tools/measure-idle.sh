#!/usr/bin/env bash
# Idle cost of the window display, as wake-ups: the real program waits at
# its title screen in a window on a private Xvfb while bench/bare_window
# waits in SDL_WaitEvent beside it, for the same 10 s, and the voluntary
# context switches of every thread of each are counted (a thread that
# wakes from a wait and waits again makes one; preemption under load does
# not count). Fails when the program wakes more than once a second more
# often than the bare program: a poll at 5 Hz, say, is 5 a second. The CPU
# the program used is printed for the record.
#
#   tools/measure-idle.sh [build-directory]
set -euo pipefail
. "$(dirname "$0")/lib/private-xvfb.sh"
. "$(dirname "$0")/lib/cpu-time.sh"

build=${1:-build}
binary="$build/zembriol"
bare="$build/bench/bare_window"
seconds=10
budget=1  # wake-ups a second over the bare program's

for tool in Xvfb xdotool script; do
    command -v "$tool" >/dev/null 2>&1 || { echo "measure-idle: $tool is not installed" >&2; exit 1; }
done
for program in "$binary" "$bare"; do
    [ -x "$program" ] || { echo "measure-idle: no program at $program (build it first)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
script_pid=
program_pid=
bare_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$bare_pid" ] && kill "$bare_pid" 2>/dev/null || true
    [ -n "$script_pid" ] && kill "$script_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb measure-idle 1280x1024x24 "$work"

# The program needs a terminal for its standard handles, or its key waits
# would read the end of a redirected input and end at once.
DISPLAY=$display ZEMBRIOL_DISPLAY=window SDL_AUDIODRIVER=dummy \
    script -qec "$binary" /dev/null </dev/null >/dev/null 2>&1 &
script_pid=$!
DISPLAY=$display "$bare" wait </dev/null >/dev/null 2>&1 &
bare_pid=$!

window=$(DISPLAY=$display timeout 15 xdotool search --sync --name '^ZEMBRIOL$' | head -n 1) || true
[ -n "$window" ] || { echo "measure-idle: the window did not appear" >&2; exit 1; }
for candidate in $(DISPLAY=$display xdotool search --name '^ZEMBRIOL$'); do
    pid=$(DISPLAY=$display xdotool getwindowpid "$candidate" 2>/dev/null) || continue
    [ "$pid" != "$bare_pid" ] && program_pid=$pid
done
[ -n "$program_pid" ] || { echo "measure-idle: the program's window did not appear" >&2; exit 1; }
sleep 1  # the title screen is drawn and both wait

judge_idle "window display waiting at the title screen" "$program_pid" "$bare_pid" "a bare SDL program waiting" "$seconds" "$budget"
