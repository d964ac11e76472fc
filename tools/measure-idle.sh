#!/usr/bin/env bash
# Idle cost of the window display: starts the real program in a window on a
# private Xvfb, lets it wait at the title screen for 5 s, and prints the CPU
# time it used as a percentage of one core. Fails when that is 1% or more.
#
#   tools/measure-idle.sh [build-directory]
set -euo pipefail
. "$(dirname "$0")/lib/private-xvfb.sh"
. "$(dirname "$0")/lib/cpu-time.sh"

build=${1:-build}
binary="$build/zembriol"
seconds=5
limit_percent=1

for tool in Xvfb xdotool script; do
    command -v "$tool" >/dev/null 2>&1 || { echo "measure-idle: $tool is not installed" >&2; exit 1; }
done
[ -x "$binary" ] || { echo "measure-idle: no program at $binary (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
script_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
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

window=$(DISPLAY=$display timeout 15 xdotool search --sync --name '^ZEMBRIOL$' | head -n 1) || true
[ -n "$window" ] || { echo "measure-idle: the window did not appear" >&2; exit 1; }
program_pid=$(DISPLAY=$display xdotool getwindowpid "$window")
sleep 1  # the title screen is drawn and the program waits for a key

report_idle measure-idle "window display" "$program_pid" "$seconds" "$limit_percent"
