# On native Wayland every close by the title bar's close button (the one Qt
# draws there) saves the settings and ends the program, start after start.
# weston offers no close of its own (no key or menu closes a window), and
# Wayland has no Alt+F4 but the compositor's: the compositor's close request
# reaches the window by the same path in Qt.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_session
[ "$session" = wayland ] || fail "a test of native Wayland"

program_logs_protocol
for round in $(seq 10); do
    rm -f "$settings"
    start_program 2>"$protocol_log"
    poll 10000 activated || fail "round $round: the first activation did not come"
    poll 10000 locate_on_weston || fail "round $round: no window on weston's screen"
    # Qt's title bar: the close button 17 pixels from the right edge.
    click_on_weston $((window_width - 17)) 15
    # What it saw, should it not end: the press and release, and weston's screen.
    poll 10000 program_ended ||
        input_went_elsewhere "round $round: the program did not end after its close button was clicked"
    wait "$pid" || fail "round $round: the program exited with status $?"
    expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=\r\n'
done
echo "closed by its title bar 10 times in a row, each time saved and ended"
