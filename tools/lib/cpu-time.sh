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

# report_idle NAME LABEL PID SECONDS LIMIT_PERCENT measures the CPU time the
# waiting process uses over SECONDS, prints it as a percentage of one core
# and fails when it is LIMIT_PERCENT or more (or the process ended).
report_idle() {
    local name=$1 label=$2 pid=$3 seconds=$4 limit=$5 before after percent
    before=$(cpu_nanoseconds "$pid")
    sleep "$seconds"
    kill -0 "$pid" 2>/dev/null || { echo "$name: the program ended while it should wait" >&2; return 1; }
    after=$(cpu_nanoseconds "$pid")
    percent=$(awk -v used=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.3f", used / (s * 1e9) * 100 }')
    echo "$label, waiting at the title screen for ${seconds} s: ${percent}% of one core (limit ${limit}%)"
    awk -v p="$percent" -v l="$limit" 'BEGIN { exit !(p < l) }'
}
