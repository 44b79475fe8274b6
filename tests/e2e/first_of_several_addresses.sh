# A host with several addresses opens the first one the system's resolver gives.
# The order is the system's: glibc's getaddrinfo sorts the DNS answer by RFC
# 6724 (here, where no address is routed, it keeps the answer's order); Wine 9
# and later sort gethostbyname's addresses by a hash of their bytes drawn anew
# for each process, as Windows leaves their order open. The test asks the
# system as the program asks, in the same namespace, a few times over; the
# addresses' first bytes differ, so that processes that agree by chance are rare.
source "$(dirname "$0")/harness.sh"
begin_test "$@"
answer="203.0.113.30 198.51.100.10 192.0.2.20 100.64.0.40 10.0.0.50"
use_test_resolver "multi.test 0 $answer"

system_order() {
    case "$program_kind" in
    wine) ip netns exec "$netns" "$WINE" "${RESOLVE_PROBE:?}" multi.test | tr -d '\r' ;;
    linux) ip netns exec "$netns" python3 -c 'import socket, sys
for entry in socket.getaddrinfo(sys.argv[1], None, socket.AF_INET, socket.SOCK_STREAM):
    print(entry[4][0])' multi.test ;;
    esac | tr '\n' ' '
}
orders=()
for _ in 1 2 3 4; do orders+=("$(system_order)"); done
answer_sorted=$(tr ' ' '\n' <<<"$answer" | sort | xargs)
for order in "${orders[@]}"; do
    [ "$(tr ' ' '\n' <<<"$order" | sort | xargs)" = "$answer_sorted" ] ||
        fail "the system gives '$order' for the answer '$answer'"
done
if [ "$(printf '%s\n' "${orders[@]}" | sort -u | wc -l)" -eq 1 ]; then
    first=${orders[0]%% *}
    echo "the system gives every program the order ${orders[0]}"
else
    first=
    printf 'the system gives each program an order of its own:\n%s\n' "$(printf '  %s\n' "${orders[@]}")"
fi

start_program
wait_for_input >/dev/null
xdotool type --delay 20 multi.test
xdotool key Tab Tab space
if [ -n "$first" ]; then
    expect_opened "http://$first"
else
    wait_for_file "$sandbox/opened.log"
    opened=$(head -1 "$sandbox/opened.log")
    address=${opened#http://}
    address=${address%"$page_suffix"}
    [[ " $answer " == *" $address "* ]] || fail "opened $opened, no address of the answer '$answer'"
fi
wait_for_exit
[ "$(pages_opened)" -eq 1 ] || fail "opened more than one page: $(cat "$sandbox/opened.log")"
echo "opened $(cat "$sandbox/opened.log")${first:+, the first of the addresses the system gives}"
