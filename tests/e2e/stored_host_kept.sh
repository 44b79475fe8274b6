# A stored host the user does not touch goes back to the file byte for byte
# at close, whatever bytes it holds.
source "$(dirname "$0")/harness.sh"
begin_test "$@"

long_host=$(printf '%40000s' '' | tr ' ' h)
# printf formats: bytes that are no UTF-8, 40,000 characters, a NUL, spaces around.
for host in 'caf\351.invalid' "$long_host" 'nul.invalid\000after' ' spaced.invalid '; do
    printf "[URL]\r\nAddress=$host\r\n" >"$settings"
    chmod 600 "$settings"
    start_program
    window=$(wait_for_window '^Nelvane by Trobisk systems$')
    # The first activation reads Auto, which adds its line.
    wait_for_bytes "$settings" "[URL]\r\nAuto=0\r\nAddress=$host\r\n"
    close_window "$window"
    wait_for_exit
    expect_bytes "$settings" "[URL]\r\nAuto=0\r\nAddress=$host\r\n"
    stop_program
    echo "kept ${host:0:20}"
done
