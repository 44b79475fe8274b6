# Auto on without a remembered host: the lookup refuses the empty host in the error box at start-up.
source "$(dirname "$0")/harness.sh"
begin_test "$@"

printf '[URL]\r\nAuto=1\r\nAddress=\r\n' >"$settings"
chmod 600 "$settings"
start_program
expect_error_box_at_start '^DNS lookup: invalid host name\.$'
echo "error box shown; the program stayed open"
