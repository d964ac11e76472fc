# Sourced by the measurements. cpu_nanoseconds PID prints the CPU time the
# process has used so far, from the scheduler's per-thread account where
# the kernel keeps one, else from its user and system clock ticks.
cpu_nanoseconds() {
    local pid=$1 total=0 task fields
    if [ -r "/proc/$pid/task/$pid/schedstat" ]; then
        for task in /proc/"$pid"/task/*/schedstat; do
            total=$((total + $(cut -d' ' -f1 "$task")))
        done
    else
        fields=$(sed 's/.*) //' "/proc/$pid/stat")
        total=$(echo "$fields" | awk -v hz="$(getconf CLK_TCK)" '{ printf "%d", ($12 + $13) * 1000000000 / hz }')
    fi
    echo "$total"
}

# wakeups PID prints the voluntary context switches of all its threads so
# far: a thread that wakes from a wait and waits again makes one, and
# preemption under load makes none.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

# judge_idle WHAT PROGRAM_PID YARDSTICK_PID YARDSTICK_NAME SECONDS BUDGET
# counts both processes' wake-ups over the same SECONDS, prints one line
# (WHAT, both rates, the program's CPU for the record) and fails when the
# program wakes more than BUDGET times a second more often than the
# yardstick, or when either ended meanwhile.
judge_idle() {
    local what=$1 program_pid=$2 yard_pid=$3 yard_name=$4 seconds=$5 budget=$6
    local program_before yard_before cpu_before pid program_rate yard_rate percent within
    program_before=$(wakeups "$program_pid")
    yard_before=$(wakeups "$yard_pid")
    cpu_before=$(cpu_nanoseconds "$program_pid")
    sleep "$seconds"
    for pid in "$program_pid" "$yard_pid"; do
        kill -0 "$pid" 2>/dev/null || { echo "$(basename "$0" .sh): a program ended while it should wait" >&2; return 1; }
    done
    program_rate=$(awk -v n=$(($(wakeups "$program_pid") - program_before)) -v s="$seconds" 'BEGIN { printf "%.2f", n / s }')
    yard_rate=$(awk -v n=$(($(wakeups "$yard_pid") - yard_before)) -v s="$seconds" 'BEGIN { printf "%.2f", n / s }')
    percent=$(awk -v used=$(($(cpu_nanoseconds "$program_pid") - cpu_before)) -v s="$seconds" 'BEGIN { printf "%.3f", used / (s * 1e9) * 100 }')
    within=$(awk -v p="$program_rate" -v y="$yard_rate" -v l="$budget" 'BEGIN { print (p <= y + l) ? "within" : "OVER BUDGET" }')
    echo "$what, ${seconds} s beside $yard_name: ${program_rate} wake-ups a second against ${yard_rate} (${percent}% of one core) budget ${budget} a second over: ${within}"
    [ "$within" = within ]
}
