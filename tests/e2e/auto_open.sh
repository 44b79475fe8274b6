# With Auto on, starting the program opens the remembered host and closes it again, with no input.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
use_session

printf '[URL]\r\nAuto=1\r\nAddress=localhost\r\n' >"$settings"
chmod 600 "$settings"
start_program
expect_opened http://127.0.0.1
wait_for_exit
expect_closed_4000_ms_after "$started" "$(page_request_time)" "the start" "the page request"
expect_bytes "$settings" '[URL]\r\nAuto=1\r\nAddress=localhost\r\n'
expect_opener_environment_as_given
echo "opened the remembered host"
