# Sourced by the measurements. start_private_xvfb NAME SCREEN WORKDIR starts
# a private X server on the first free display from :90 up (it writes its
# display number once it accepts connections, and exits if the number is
# taken) and sets `display` and `xvfb_pid`; the caller kills it.
start_private_xvfb() {
    local name=$1 screen=$2 work=$3 number
    display=
    for number in $(seq 90 189); do
        : >"$work/ready"
        Xvfb ":$number" -nolisten tcp -screen 0 "$screen" -displayfd 3 3>"$work/ready" >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            if [ -s "$work/ready" ]; then display=":$number"; break; fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        [ -n "$display" ] && return 0
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    echo "$name: no X server could be started" >&2
    return 1
}
