# A host the resolver does not know, answered after a while: no page, no
# message, and the program closes about 4 s after the answer.
source "$(dirname "$0")/lib.sh"
use_test_resolver "gone.test 1500"

start_program
wait_for_input >/dev/null
xdotool type --delay 20 gone.test
xdotool key Tab Tab space
clicked=$(date +%s%N)
sleep 2.5 # past the answer
[ -z "$(xdotool search --onlyvisible --name '^Nelvane$' 2>/dev/null)" ] || fail "a message box showed"
wait_for_exit "$clicked"
[ "$ran" -ge 5400 ] && [ "$ran" -le 10000 ] || fail "closed ${ran} ms after Open"
[ "$(pages_opened)" -eq 0 ] || fail "a page opened: $(cat "$sandbox/opened.log")"
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=gone.test\r\n'
echo "opened nothing, showed nothing and closed ${ran} ms after Open"
