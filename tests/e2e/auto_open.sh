# With Auto on, starting the program opens the remembered host and closes it again, with no input.
source "$(dirname "$0")/lib.sh"

printf '[URL]\r\nAuto=1\r\nAddress=localhost\r\n' >"$settings"
chmod 600 "$settings"
start_program
expect_opened http://127.0.0.1
wait_for_exit
[ "$ran" -ge 3900 ] && [ "$ran" -le 15000 ] || fail "ended ${ran} ms after start"
expect_bytes "$settings" '[URL]\r\nAuto=1\r\nAddress=localhost\r\n'
echo "opened the remembered host and ended ${ran} ms after start"
