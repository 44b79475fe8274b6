# A second Open while the first lookup is pending cancels it: only the second
# host's page opens, even when the first answer comes after it, the program
# closes 4 s after the second answer, and the second host is remembered.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_test_resolver "slow.test held 192.0.2.1" "quick.test 0 192.0.2.2"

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
release_answer slow.test # while the program still runs: its page must not open

wait_for_exit
[ "$(answer_time slow.test)" -lt "$(close_time)" ] || fail "slow.test was answered after the close"
expect_closed_4000_ms_after "$(answer_time quick.test)" "$(page_request_time)" \
    "quick.test's answer" "the page request"
[ "$(pages_opened)" -eq 1 ] || fail "opened more than one page: $(cat "$sandbox/opened.log")"
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=quick.test\r\n'
echo "opened the second host's page only"
