# With Auto off, starting the program asks the resolver nothing.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_test_resolver "early.test 0 192.0.2.7"
printf '[URL]\r\nAuto=0\r\nAddress=early.test\r\n' >"$settings"
chmod 600 "$settings"

start_program
window=$(wait_for_window '^Nelvane by Trobisk systems$')
sleep 1.5
close_window "$window"
wait_for_exit
[ "$(questions_for early.test)" -eq 0 ] || fail "early.test was asked for"
[ "$(pages_opened)" -eq 0 ] || fail "a page opened: $(cat "$sandbox/opened.log")"
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=early.test\r\n'
echo "asked nothing and opened nothing"
