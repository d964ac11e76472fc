#!/usr/bin/env bash
# Key to pixels, window display: zembriol in a window on a private Xvfb; at
# its menu prompt bench/window_key_latency types "1" and Backspace in turn
# through XTest and times each key until the window's pixels change, beside
# bench/bare_window in its key mode on the same server, one key to each in
# turns. Fails when the median ratio is over 1.3 (see the program for why);
# the 99th percentile against one frame is printed for the record.
#
#   tools/measure-window-keys.sh [build-directory]
set -euo pipefail
. "$(dirname "$0")/lib/private-xvfb.sh"

build=${1:-build}
binary="$build/zembriol"
measure="$build/bench/window_key_latency"
bare="$build/bench/bare_window"

for tool in Xvfb xdotool script; do
    command -v "$tool" >/dev/null 2>&1 || { echo "measure-window-keys: $tool is not installed" >&2; exit 1; }
done
for program in "$binary" "$measure" "$bare"; do
    [ -x "$program" ] || { echo "measure-window-keys: no program at $program (build it first)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
script_pid=
bare_pid=
cleanup() {
    [ -n "$script_pid" ] && kill "$script_pid" 2>/dev/null || true
    [ -n "$bare_pid" ] && kill "$bare_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb measure-window-keys 1024x768x24 "$work"

# The program's key waits need a terminal on its standard handles.
DISPLAY=$display ZEMBRIOL_DISPLAY=window SDL_AUDIODRIVER=dummy \
    script -qec "$binary" /dev/null </dev/null >/dev/null 2>&1 &
script_pid=$!

DISPLAY=$display "$bare" keys </dev/null >/dev/null 2>&1 &
bare_pid=$!

window=$(DISPLAY=$display timeout 15 xdotool search --sync --name '^ZEMBRIOL$' | head -n 1) || true
[ -n "$window" ] || { echo "measure-window-keys: the window did not appear" >&2; exit 1; }
bare_window=$(DISPLAY=$display timeout 15 xdotool search --sync --name '^BARE$' | head -n 1) || true
[ -n "$bare_window" ] || { echo "measure-window-keys: the bare program's window did not appear" >&2; exit 1; }
sleep 1  # the title screen is drawn and the program waits for a key
DISPLAY=$display "$measure" "$window" "$bare_window"
