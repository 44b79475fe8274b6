# The click helper's own check: a click lands where the test aims even when
# weston's pointer does not stand where X's does as the click begins.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_session
[ "$session" = wayland ] || fail "a test of native Wayland"

# A drag from weston's screen out of its window and back moves X's pointer the
# whole way and weston's only as far as its screen's edge: weston's pointer
# then stands above X's by as many rows as the drag went beyond that edge.
xdotool mousemove 500 300 mousedown 1 mousemove 500 767 mousemove 500 400 mouseup 1

program_logs_protocol
start_program 2>"$protocol_log"
poll 10000 activated || fail "the first activation did not come"
poll 10000 locate_on_weston || fail "no window on weston's screen"
close_x=$((window_width - 17)) close_y=15 # Qt's title bar: its close button

# Moved within weston's window onto the close button, as X sees it, the
# pointer does not reach it: the two pointers stand apart. The helper's own
# move to the window's middle afterwards shows when the program has seen
# whatever the first move gave it.
events=$(pointer_events)
xdotool mousemove --window "$weston_window" $((window_left + close_x - 1)) $((window_top + close_y)) \
    mousemove --window "$weston_window" $((window_left + close_x)) $((window_top + close_y))
middle_x=$((window_width / 2)) middle_y=$((window_height - 10))
point_on_weston "$middle_x" "$middle_y"
! pointer_passed "$close_x" "$close_y" "$events" ||
    fail "weston's pointer followed X's after the drag: nothing here tells a helper that misses"
echo "after the drag, a move onto the close button left weston's pointer with:"
pointer_lines $(($(pointer_events) - events)) | cut -c 1-120

click_on_weston "$close_x" "$close_y"
poll 10000 program_ended || fail "the program did not end after its close button was clicked"
wait "$pid" || fail "the program exited with status $?"
echo "the helper's click reached the close button, and the program ended"
