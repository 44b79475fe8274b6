# On native Wayland a maximize request (the maximize button of the title bar Qt
# draws there) leaves the window at its size and running, and the close saves
# the typed host. X11 and Windows offer no maximize for a fixed-size window.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_session
[ "$session" = wayland ] || fail "a test of native Wayland"

# The program's side of the conversation with the compositor, for what it asked and took.
program_logs_protocol
start_program 2>"$protocol_log"
wait_for_input >/dev/null
xdotool type --delay 20 typed.example

locate_on_weston || fail "no window on weston's screen"
[ "$window_width x $window_height" = "338 x 62" ] ||
    fail "the window is $window_width x $window_height before the request"
# Qt's title bar: the close button 8 pixels from the right edge, maximize left of it.
click_on_weston $((window_width - 40)) 15

asked_back() { grep -q 'unset_maximized()' "$protocol_log"; }
poll 10000 grep -q 'set_maximized()' "$protocol_log" || fail "no maximize request came"
poll 10000 asked_back || fail "the window did not ask to be normal again"
# Its size back once the compositor made it normal: the frame's last geometry.
back_at_size() {
    sed -n '/unset_maximized()/,$p' "$protocol_log" |
        grep 'set_window_geometry' | tail -1 | grep -q 'set_window_geometry(0, 0, 338, 62)'
}
poll 10000 back_at_size || fail "the window did not take its size back"
kill -0 "$pid" 2>/dev/null || fail "the program ended: $(grep -i error "$protocol_log" | tail -2)"
locate_on_weston || fail "no window on weston's screen"
[ "$window_width x $window_height" = "338 x 62" ] ||
    fail "the window is $window_width x $window_height after the request"
echo "maximize asked for, and the window is back at 338 x 62"

click_on_weston $((window_width - 17)) 15 # close
# The close saves first: a failure here is a click not taken, one after it a
# close that did not end the program.
poll 10000 holds_bytes "$settings" "$(printf '[URL]\r\nAuto=0\r\nAddress=typed.example\r\n' | od -An -c)" ||
    fail "the close button's click was not taken: the typed host was not saved"
wait_for_exit
echo "closed by its title bar, the typed host saved"
