# Typing an address and pressing Open opens its page; the first run writes the
# defaults, and the program closes by itself 4 s after the lookup.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_session

start_program
wait_for_input >/dev/null
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=\r\n'

xdotool type --delay 20 127.0.0.1
xdotool key Tab Tab # focus starts in the host box; Auto, then Open
pressed=$(date +%s%N)
xdotool key space
expect_opened http://127.0.0.1

wait_for_exit
expect_closed_4000_ms_after "$pressed" "$(page_request_time)" "Open was pressed" "the page request"
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=127.0.0.1\r\n'
expect_opener_environment_as_given
echo "opened http://127.0.0.1"
