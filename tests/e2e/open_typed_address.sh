# Typing an address and pressing Open opens its page; the first run writes the
# defaults, and the program closes by itself about 4 s after the lookup.
source "$(dirname "$0")/lib.sh"

start_program
wait_for_input >/dev/null
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=\r\n'

xdotool type --delay 20 127.0.0.1
xdotool key Tab Tab space # focus starts in the host box; Auto, then Open
clicked=$(date +%s%N)
expect_opened http://127.0.0.1

wait_for_exit "$clicked"
[ "$ran" -ge 3900 ] && [ "$ran" -le 8000 ] || fail "closed ${ran} ms after Open"
expect_bytes "$settings" '[URL]\r\nAuto=0\r\nAddress=127.0.0.1\r\n'
echo "opened http://127.0.0.1 and closed ${ran} ms after Open"
