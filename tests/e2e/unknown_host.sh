# A host the resolver does not know, answered once the lookup is under way:
# no page, no message, and the program closes 4 s after the answer.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_test_resolver "gone.test held"

start_program
wait_for_input >/dev/null
xdotool type --delay 20 gone.test
xdotool key Tab Tab space
wait_for_question gone.test
release_answer gone.test
no_box_until_the_end() {
    ! window_shown '^Nelvane$' || fail "a message box showed"
    program_ended
}
poll 15000 no_box_until_the_end || fail "the program did not end by itself"
wait_for_exit
answered=$(answer_time gone.test)
expect_closed_4000_ms_after "$answered" "$answered" "the answer" "the answer"
[ "$(pages_opened)" -eq 0 ] || fail "a page opened: $(cat "$sandbox/opened.log")"
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=gone.test\r\n'
echo "opened nothing and showed nothing"
