# The program's windows on the X display: found by name, checked to be the
# program's own before any input, given the keyboard, closed; its boxes read
# and closed. Sourced; defines functions only.

window_shown() {
    window_id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$window_id" ]
}

# Prints the id of the first window whose title matches, waiting up to 20 s (scaled).
wait_for_window() {
    poll 20000 window_shown "$1" || fail "no window named '$1'"
    echo "$window_id"
}

# Waits for the main window and its first activation (which writes the
# settings file), then gives it the keyboard; prints the window's id. Wine
# without a window manager may leave the keyboard elsewhere.
wait_for_input() {
    local window
    case "$session" in
    x11) window=$(wait_for_window '^Nelvane by Trobisk systems$') ;;
    *) window=$weston_window ;; # weston gives the keys to the window it activated
    esac
    # Where an X server answers, the window is there, even in a Wayland session.
    if [ "$session" = xwayland ]; then
        window_id=$(DISPLAY=$xwayland_display wait_for_window '^Nelvane by Trobisk systems$')
        DISPLAY=$xwayland_display expect_programs_window "$window_id"
        ! window_shown '^Nelvane by Trobisk systems$' ||
            fail "the program's window is on the tests' own X display $DISPLAY, not on XWayland's $xwayland_display, where the keys go"
    elif [ "$session" = x11 ]; then
        expect_programs_window "$window"
    fi
    poll 10000 activated || fail "the first activation did not finish"
    if [ "$session" = x11 ]; then
        xdotool windowfocus "$window"
    else
        xdotool windowfocus --sync "$window"
    fi
    poll 5000 keyboard_on "$window" || keyboard_went_elsewhere "$window"
    echo "$window"
}

# WINDOW, on the display DISPLAY names, is the program's own: the keys the
# test gives there reach the program, not a window of the same name that
# another program (or the program on another X server) shows.
expect_programs_window() {
    local owner
    owner=$(xprop -id "$1" _NET_WM_PID | sed -n 's/.* = //p')
    [ -n "$owner" ] || fail "window $1 on $DISPLAY names no process"
    descends_from "$owner" "$pid" ||
        fail "window $1 on $DISPLAY is process $owner's ($(tr '\0' ' ' </proc/"$owner"/cmdline 2>/dev/null)), not the program's ($pid)"
}
# Whether process PID is process ANCESTOR or runs under it.
descends_from() { python3 "$here/harness/processes.py" "$1" "$2"; }

# Saves a screenshot of WINDOW (an id, or root) to FILE (.png or .ppm);
# fails, saying why, when the window is gone or not on the screen.
screenshot() {
    bounded python3 "$here/harness/screenshot.py" "$@"
}

# Asks a window to close, as its title bar's close button does.
close_window() {
    bounded python3 "$here/harness/close_window.py" "$1"
}

# Closes a message box as its user would with the keyboard; without a window
# manager Wine keeps the keyboard on the main window, so there its OK is clicked.
close_box() {
    if [ "$program_kind" = wine ]; then
        sleep 1 # the box takes input only once Wine has finished showing it
        eval "$(xdotool getwindowgeometry --shell "$1")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 18)) sleep 0.3 click 1
    else
        xdotool windowfocus --sync "$1"
        xdotool key Return
    fi
}

# The error box shows at start-up, its text as a screen reader reads it
# matching the pattern (an extended regular expression of one of its lines,
# if given); after it is closed the window is there for the user, and no page
# has opened.
expect_error_box_at_start() {
    local box text
    box=$(wait_for_window '^Nelvane$')
    expect_programs_window "$box"
    if [ -n "${1:-}" ]; then
        text=$(window_text '^Nelvane$' 2>"$sandbox/box.err") ||
            fail "the error box could not be read: $(cat "$sandbox/box.err")"
        grep -qE "$1" <<<"$text" || fail "the error box reads '$(paste -sd / <<<"$text")', not '$1'"
        echo "the error box reads: $(paste -sd / <<<"$text")"
    fi
    close_box "$box"
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name '^Nelvane$' 2>/dev/null)" ] && break
        sleep 0.1
    done
    [ -z "$(xdotool search --onlyvisible --name '^Nelvane$' 2>/dev/null)" ] ||
        fail "the error box stayed"
    wait_for_window '^Nelvane by Trobisk systems$' >/dev/null
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "the program ended after the error box"
    [ ! -e "$sandbox/opened.log" ] || fail "a page opened: $(cat "$sandbox/opened.log")"
}

# Stops the X server, and so every program's drawing and input, until thaw_display.
# Only the server the tests started is theirs to pause.
freeze_display() {
    display_pid=${NELVANE_X_SERVER_PID:-}
    [ -n "$display_pid" ] || { echo "skipped: the X display is not the tests' own"; exit 77; }
    kill -STOP "$display_pid"
    at_exit thaw_display
}
thaw_display() {
    kill -CONT "$display_pid"
}
