# Closing the window while a lookup is pending: the program ends at once, the
# answer opens no page, and the typed host is remembered.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_test_resolver "slow.test held 192.0.2.1"

start_program
window=$(wait_for_input)
xdotool type --delay 20 slow.test
xdotool key Tab Tab space
wait_for_question slow.test
close_window "$window"
closed=$(date +%s%N)
# The answer is held until the end: ending at all is not waiting for it.
wait_for_exit "$closed"
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=slow.test\r\n'
[ "$(pages_opened)" -eq 0 ] || fail "a page opened: $(cat "$sandbox/opened.log")"
echo "ended ${ran} ms after the close with the host saved, and opened no page"
