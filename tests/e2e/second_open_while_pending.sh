# A second Open while the first lookup is pending cancels it: only the second
# host's page opens, the program closes 4 s after that answer, and the
# second host is remembered.
source "$(dirname "$0")/lib.sh"
use_test_resolver "slow.test 4000 192.0.2.1" "quick.test 100 192.0.2.2"

start_program
wait_for_input >/dev/null
xdotool type --delay 20 slow.test
xdotool key Tab Tab space
wait_for_question slow.test
# Back to the host box, whose text Tab selects, and the other host.
xdotool key shift+Tab shift+Tab
xdotool type --delay 20 quick.test
xdotool key Tab Tab space
expect_opened http://192.0.2.2

wait_for_exit
expect_closed_4000_ms_after "$(answer_time quick.test 100)" "$(page_request_time)" \
    "quick.test's answer" "the page request"
[ "$(pages_opened)" -eq 1 ] || fail "opened more than one page: $(cat "$sandbox/opened.log")"
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=quick.test\r\n'
echo "opened the second host's page only"
