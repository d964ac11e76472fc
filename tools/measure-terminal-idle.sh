#!/usr/bin/env bash
# Idle cost of the terminal display: starts the real program in an 80x30
# tmux window, lets it wait at the title screen for 5 s, and prints the CPU
# time it used as a percentage of one core. Fails when that is 1% or more.
#
#   tools/measure-terminal-idle.sh [build-directory]
set -euo pipefail
. "$(dirname "$0")/lib/cpu-time.sh"

build=${1:-build}
binary=$(realpath -m "$build/zembriol")
seconds=5
limit_percent=1

command -v tmux >/dev/null 2>&1 || { echo "measure-terminal-idle: tmux is not installed" >&2; exit 1; }
[ -x "$binary" ] || { echo "measure-terminal-idle: no program at $binary (build it first)" >&2; exit 1; }

# A private tmux server, so that nothing of the user's sessions is touched.
socket="zembriol-idle-$$"
cleanup() { tmux -L "$socket" kill-server 2>/dev/null || true; }
trap cleanup EXIT

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 30 \
    "env -u DISPLAY -u WAYLAND_DISPLAY ZEMBRIOL_DISPLAY=terminal '$binary'"
program_pid=
for _ in $(seq 100); do
    program_pid=$(tmux -L "$socket" list-panes -F '#{pane_pid}' 2>/dev/null | head -n 1) || true
    [ -n "$program_pid" ] && tmux -L "$socket" capture-pane -p | grep -q 'PRESS ANY KEY' && break
    sleep 0.05
done
tmux -L "$socket" capture-pane -p | grep -q 'PRESS ANY KEY' \
    || { echo "measure-terminal-idle: the title screen did not appear" >&2; exit 1; }
sleep 1  # the program waits for a key

report_idle measure-terminal-idle "terminal display" "$program_pid" "$seconds" "$limit_percent"
