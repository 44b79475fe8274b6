# The window the program shows at start becomes the active window with the
# keyboard in the host box by the program's own doing: no window manager
# activates it. On Linux the tests' X display has none: the keys typed right
# after the start, with nothing given the focus, land in the host box. The
# Windows program runs on a desktop of Wine's own, which activates only what
# Windows would, and a program beside it reads the window's state through the
# system (startup_check.exe). What Wine cannot tell: Windows' foreground lock,
# which lets only a program the user just started take the foreground; Wine
# grants it to every program.
source "$(dirname "$0")/harness.sh"
begin_test "$@"

case "$program_kind" in
linux)
    start_program
    window=$(wait_for_window '^Nelvane by Trobisk systems$')
    expect_programs_window "$window"
    poll 10000 activated || fail "the first activation did not come"
    focused=$(xdotool getwindowfocus)
    [ "$focused" = "$window" ] || fail "the keyboard is on window $focused, not the program's $window"
    xdotool type --delay 20 typed.example
    close_window "$window"
    wait_for_exit
    expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=typed.example\r\n'
    echo "active at start, the keys typed went to the host box"
    ;;
wine)
    desktop=/desktop=nelvane-e2e-$$,1024x768
    runner=("$WINE" explorer "$desktop" "$program")
    start_program
    result=$sandbox/startup.txt
    "$WINE" explorer "$desktop" "${STARTUP_CHECK:?}" "Z:${result//\//\\}"
    poll 60000 test -s "$result" || fail "the start-up check gave no result"
    cat "$result"
    grep -qx 'shown: yes' "$result" || fail "no window shown"
    ! grep -q ': no$' "$result" || fail "the window at start is not active with the keyboard in the host box"
    wait_for_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=\r\n'
    ;;
esac
