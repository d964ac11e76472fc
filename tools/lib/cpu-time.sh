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
