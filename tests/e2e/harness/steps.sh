# A test's steps: the set-up every test calls first, the failure that says
# what failed and what the test saw (under set -e too), the clean-up that
# stops what the test started, and the bounds of every wait. Sourced; defines
# functions only.

# Sets up a test of PROGRAM (the Linux program, or a Windows .exe run under
# Wine) in SESSION (see use_session; default x11), on the X display DISPLAY
# names (x_display.sh gives each test one of its own): a sandbox, the clean-up
# and failure report, the machine's slowness, measured right before the test
# as the load changes over a long run, and the accessibility bus, on which the
# test and its failure report read the program's windows as a screen reader does.
begin_test() {
    set -eEuo pipefail
    [ -n "${DISPLAY:-}" ] || { echo "no X display: run the test under x_display.sh" >&2; exit 2; }
    program=$1
    session=${2:-x11}
    exit_steps=()
    make_sandbox
    trap clean_up EXIT
    trap 'step_failed $? "$BASH_COMMAND" "$LINENO"' ERR
    use_program "$program"
    measure_slowness
    use_accessibility_bus
}

# What a test adds to the clean-up at its end, run first, in the order added.
at_exit() { exit_steps+=("$1"); }
clean_up() {
    local step
    for step in "${exit_steps[@]}"; do eval "$step" || true; done
    stop_program
    stop_resolver
    remove_sandbox
}

# Fails the test: says why, then what it saw, once (a step inside a command
# substitution has reported for its caller).
fail() {
    trap - ERR
    echo "FAIL: $*" >&2
    if [ ! -e "$sandbox/reported" ]; then
        : >"$sandbox/reported"
        report_what_it_saw >&2 || true
    fi
    exit 1
}

# A command that fails under set -e ends the test saying which it was, and
# where: its line, and the line of each function call that led there.
step_failed() {
    local status=$1 why where i
    [ "$BASH_SUBSHELL" -eq 0 ] || return 0 # its caller's step says it
    [ ! -e "$sandbox/reported" ] || exit "$status"
    why="status $status"
    [ "$status" -ne 124 ] || why="timed out"
    where="$(basename "${BASH_SOURCE[1]}") line $3"
    for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do
        where+=" in ${FUNCNAME[i]}, from $(basename "${BASH_SOURCE[i + 1]}") line ${BASH_LINENO[i]}"
    done
    fail "$2 ($why) at $where"
}

# How much slower this machine is now than a quiet native one (see
# measure_slowness.sh): upper time bounds and waits grow with it.
measure_slowness() {
    bash "$here/harness/measure_slowness.sh" "$sandbox/slowness" "$program_kind" >/dev/null
    slowness=$(cat "$sandbox/slowness")
    echo "this machine's slowness: $slowness"
    bound_seconds=$(($(scaled 20000) / 1000))
}

# MS milliseconds scaled by the slowness.
scaled() {
    awk -v ms="$1" -v factor="${slowness:-1}" 'BEGIN { printf "%d", ms * factor }'
}

# Polls CONDITION (a command) every 0.1 s for up to MS milliseconds, scaled.
poll() {
    local deadline=$(($(date +%s%N) + $(scaled "$1") * 1000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Runs a command that waits on the window system, for 20 s at the most
# (scaled): an X server that does not answer or an event that never comes
# fails the step (status 124) instead of holding the test until its time-out.
bounded() {
    timeout -k 2 "${bound_seconds:-20}" "$@"
}
xdotool() { bounded xdotool "$@"; }
xprop() { bounded xprop "$@"; }
xwininfo() { bounded xwininfo "$@"; }
xmodmap() { bounded xmodmap "$@"; }
xrdb() { bounded xrdb "$@"; }
