# A host with several addresses opens the first one the resolver gives.
source "$(dirname "$0")/lib.sh"
use_test_resolver "multi.test 0 203.0.113.30 198.51.100.10 192.0.2.20"

start_program
wait_for_input >/dev/null
xdotool type --delay 20 multi.test
xdotool key Tab Tab space
expect_opened http://203.0.113.30
wait_for_exit
[ "$(pages_opened)" -eq 1 ] || fail "opened more than one page: $(cat "$sandbox/opened.log")"
echo "opened the first of three addresses"
