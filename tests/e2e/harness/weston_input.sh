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
        "$here/weston_view.py" 'Nelvane by Trobisk systems' "$pid" 2>"$sandbox/weston-windows") ||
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

# The pointer events the program has logged, each line whole (it may be
# writing one as the test reads). The log names an object wl_pointer@17 up to
# libwayland 1.22 and wl_pointer#17 from 1.23 on.
pointer_lines() { grep 'wl_pointer[@#][0-9]*\.[a-z]*(.*)$' "$protocol_log" || true; }
pointer_events() { pointer_lines | wc -l; }

# Where the program's pointer entered or moved, after its first SKIP pointer events.
pointer_positions() { pointer_lines | tail -n +$(($1 + 1)) | positions_of; }
positions_of() {
    sed -n 's/.*wl_pointer[@#][0-9]*\.\(enter\|motion\)(.*, \([-0-9.]*\), \([-0-9.]*\)).*/\2 \3/p'
}

# Whether a position of LINES ("x y") is X Y, to a pixel.
position_among() {
    awk -v x="$1" -v y="$2" '{ dx = $1 - x; dy = $2 - y; if (dx * dx <= 1 && dy * dy <= 1) found = 1 }
        END { exit !found }' <<<"$3"
}

# The program has the pointer at X Y now: its last enter, motion or leave is
# an enter or a motion there.
pointer_at() {
    local last
    last=$(pointer_lines | { grep -E '\.(enter|motion|leave)\(' || true; } | tail -1 | positions_of)
    position_among "$1" "$2" "$last"
}

# How many presses of the first button the program has seen; more than COUNT.
pointer_buttons() { pointer_lines | grep -c '\.button(.*, 1)$' || true; }
pointer_buttons_beyond() { [ "$(pointer_buttons)" -gt "$1" ]; }

# Fails saying where the pointer was instead: the program's last pointer
# events, and weston's screen, kept beside the test's output.
input_went_elsewhere() {
    local kept=$PWD/$(basename "$0" .sh)-$session-weston.png last
    last=$(pointer_lines | tail -4 | sed 's/^/    /')
    screenshot "$weston_window" "$kept" || kept="(no screenshot)"
    fail "$1; the program's last pointer events:
${last:-    none: the pointer never reached its window}
  weston's screen with its pointer: $kept"
}

