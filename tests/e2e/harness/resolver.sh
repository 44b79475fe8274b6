# The tests' own resolver: a network namespace for the program whose only name
# server is the tests' DNS server (resolver_namespace.sh), and what that server
# was asked and answered. Sourced; defines functions only.
source "$here/harness/resolver_namespace.sh"

# The program will run in a network namespace of its own, whose only name
# server is the tests' DNS server answering as the zone lines given say:
# "NAME 0|held [ADDRESS ...]" (no address: NXDOMAIN; held: the answer waits
# for release_answer). Needs root; a test run without it is skipped. The
# server logs each question and each answer to $dns_log.
use_test_resolver() {
    [ "$(id -u)" -eq 0 ] || { echo "skipped: a network namespace needs root"; exit 77; }
    netns=nelvane-e2e-$$
    dns_log=$sandbox/dns.log
    printf '%s\n' "$@" >"$sandbox/zone"
    local reason
    reason=$(usable_namespace "$netns") ||
        { echo "skipped: a program cannot run in a network namespace here: $reason"; exit 77; }
    start_resolver_namespace "$netns" "$sandbox/zone" "$dns_log" || fail "the DNS server did not start"
    runner=(ip netns exec "$netns" "${runner[@]}")
}

# The DNS server sends the answers it holds for NAME, and answers it at once from now on.
release_answer() {
    echo "$1" >"$dns_log.release"
    poll 10000 grep -q "^answered $1 A " "$dns_log" || fail "the answer for $1 was not sent"
}

# How often the DNS server has been asked for NAME.
questions_for() {
    grep -c "^$1 A " "$dns_log" || true
}

# The questions for the tests' own names (*.test), whatever else the system asks.
questions_for_test_names() {
    grep -cE '^[^ ]+\.test [A-Z]+ ' "$dns_log" || true
}

# When the DNS server was first asked for NAME, in seconds since the epoch.
question_time() {
    awk -v name="$1" '$1 == name && $2 == "A" { print $3; exit }' "$dns_log"
}

# When the DNS server first answered NAME (ns).
answer_time() {
    awk -v name="$1" '$1 == "answered" && $2 == name && $3 == "A" { printf "%.0f", $4 * 1e9; exit }' "$dns_log"
}

# Waits until the DNS server has been asked for NAME.
wait_for_question() {
    poll 10000 grep -q "^$1 A " "$dns_log" 2>/dev/null || fail "nobody asked for $1"
}

stop_resolver() {
    [ -z "${netns:-}" ] || stop_resolver_namespace "$netns"
}
