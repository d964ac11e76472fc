#!/usr/bin/env bash
# Idle cost of the terminal display, as wake-ups: the real program waits at
# its title screen in an 80x30 tmux window while `cat` waits for input in
# another window of the same tmux server (a pseudo-terminal of its own),
# for the same 10 s, and the voluntary context switches of every thread of
# each are counted (a thread that wakes from a wait and waits again makes
# one; preemption under load does not count). Fails when the program wakes
# more than once a second more often than cat: a look at the keys every
# 200 ms, say, is 5 a second. The CPU the program used is printed for the
# record.
#
#   tools/measure-terminal-idle.sh [build-directory]
set -euo pipefail
. "$(dirname "$0")/lib/cpu-time.sh"

build=${1:-build}
binary=$(realpath -m "$build/zembriol")
seconds=10
budget=1  # wake-ups a second over cat's

command -v tmux >/dev/null 2>&1 || { echo "measure-terminal-idle: tmux is not installed" >&2; exit 1; }
[ -x "$binary" ] || { echo "measure-terminal-idle: no program at $binary (build it first)" >&2; exit 1; }

# A private tmux server, so that nothing of the user's sessions is touched.
socket="zembriol-idle-$$"
cleanup() { tmux -L "$socket" kill-server 2>/dev/null || true; }
trap cleanup EXIT

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 30 -n program \
    "env -u DISPLAY -u WAYLAND_DISPLAY ZEMBRIOL_DISPLAY=terminal '$binary'"
tmux -L "$socket" new-window -d -n cat "exec cat"
program_pid=
cat_pid=
for _ in $(seq 200); do
    if tmux -L "$socket" capture-pane -p -t program 2>/dev/null | grep -q 'PRESS ANY KEY'; then
        program_pid=$(tmux -L "$socket" list-panes -t program -F '#{pane_pid}' | head -n 1)
        break
    fi
    sleep 0.05
done
[ -n "$program_pid" ] || { echo "measure-terminal-idle: the title screen did not appear" >&2; exit 1; }
cat_pid=$(tmux -L "$socket" list-panes -t cat -F '#{pane_pid}' | head -n 1)
if [ -z "$cat_pid" ] || [ "$(cat /proc/"$cat_pid"/comm 2>/dev/null)" != cat ]; then
    echo "measure-terminal-idle: cat did not start" >&2
    exit 1
fi
sleep 1  # the program has drawn its title screen and waits for a key

judge_idle "terminal display waiting at the title screen" "$program_pid" "$cat_pid" "cat waiting on a pty of its own" "$seconds" "$budget"
