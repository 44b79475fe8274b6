# The pointer in a Wayland session under weston: where the program's window
# lies on weston's screen, and clicks that the program is seen to take, read
# from the program's own Wayland protocol log. Sourced; defines functions only.

# Where the window lies on weston's screen, as weston says: sets window_left,
# window_top, window_width and window_height (with the title bar Qt draws);
# fails when the program shows no window there (why, for the report:
# $sandbox/weston-windows).
locate_on_weston() {
    local place
    place=$(XDG_RUNTIME_DIR=$sandbox WAYLAND_DISPLAY=wayland-e2e bounded python3 \
        "$here/harness/weston_view.py" 'Nelvane by Trobisk systems' "$pid" 2>"$sandbox/weston-windows") ||
        return 1
    read -r window_left window_top window_width window_height <<<"$place"
}

# Clicks at X Y of the window that locate_on_weston found, in its own
# pixels, and checks that the program took the click there: run with
# program_logs_protocol, it logs the pointer's events. weston does not take
# X's pointer position as it is but moves its own pointer by the difference
# between two X motion events, so that its pointer may stand anywhere when a
# click begins (a first motion lost at its start, a drag out of its window):
# it takes X's position only when the pointer enters its window. So the
# pointer leaves weston's window first, below weston's screen, and enters it
# on the point.
click_on_weston() {
    local buttons
    point_on_weston "$1" "$2"
    buttons=$(pointer_buttons)
    xdotool click 1
    poll 5000 pointer_buttons_beyond "$buttons" ||
        input_went_elsewhere "the click at $1,$2 reached the program's window but no button came"
}

# Moves the pointer to X Y of the window, as click_on_weston does, and checks
# that the program has it there.
point_on_weston() {
    local x=$1 y=$2
    xdotool mousemove $((window_left + x)) $((weston_height + 60)) \
        mousemove --window "$weston_window" $((window_left + x)) $((window_top + y))
    poll 5000 pointer_at "$x" "$y" ||
        input_went_elsewhere "the pointer did not reach $x,$y of the program's window"
}

# The program's Wayland protocol log, from the start of its last run.
program_logs_protocol() {
    runner=(env WAYLAND_DEBUG=1 "${runner[@]}")
    protocol_log=$sandbox/protocol.log
}

# The program's pointer as its protocol log tells (see pointer_log.py):
# the events so far, the last N of them, whether the pointer stands at X Y,
# whether it passed X Y after its first SKIP events, and the presses.
pointer_log() { python3 "$here/harness/pointer_log.py" "$protocol_log" "$@"; }
pointer_events() { pointer_log count; }
pointer_lines() { pointer_log last "$1"; }
pointer_at() { pointer_log at "$1" "$2"; }
pointer_passed() { pointer_log passed "$1" "$2" "$3"; }
pointer_buttons() { pointer_log presses; }
pointer_buttons_beyond() { [ "$(pointer_buttons)" -gt "$1" ]; }

# Fails saying where the pointer was instead: the program's last pointer
# events, and weston's screen, kept beside the test's output.
input_went_elsewhere() {
    local kept=$PWD/$(basename "$0" .sh)-$session-weston.png last
    last=$(pointer_lines 4 | sed 's/^/    /')
    screenshot "$weston_window" "$kept" || kept="(no screenshot)"
    fail "$1; the program's last pointer events:
${last:-    none: the pointer never reached its window}
  weston's screen with its pointer: $kept"
}

