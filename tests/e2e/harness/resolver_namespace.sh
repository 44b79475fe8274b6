# Sourced: a network namespace whose only name server is the tests' DNS server
# (dns_server.py), for the end-to-end tests and the benchmarks. Needs root.

resolver_namespace_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Makes network namespace NAME and starts the DNS server in it, answering as
# the file ZONE says and logging its questions to LOG; sets dns_pid. Returns
# non-zero when the server does not start.
start_resolver_namespace() {
    local netns=$1 zone=$2 log=$3
    ip netns add "$netns"
    ip -n "$netns" link set lo up
    # Without an address besides 127.0.0.1 the resolver asks no server at all.
    ip -n "$netns" address add 10.53.0.1/32 dev lo
    mkdir -p "/etc/netns/$netns"
    printf 'nameserver 10.53.0.1\noptions timeout:10 attempts:1\n' >"/etc/netns/$netns/resolv.conf"
    mkfifo "$log.ready"
    ip netns exec "$netns" /usr/bin/python3 "$resolver_namespace_dir/dns_server.py" 10.53.0.1 "$zone" \
        "$log" >"$log.ready" &
    dns_pid=$!
    read -r -t 10 _ <"$log.ready"
}

# Prints why no program can run in a network namespace here (ip netns exec
# needs root, and / a mount point for its private mounts) and fails; silent
# when one can. NAME-probe is the namespace it tries.
usable_namespace() {
    local probe=$1-probe reason status=0
    reason=$(ip netns add "$probe" 2>&1 && ip netns exec "$probe" true 2>&1) || status=$?
    ip netns delete "$probe" 2>/dev/null || true
    [ "$status" -eq 0 ] || { echo "${reason:-ip netns failed}" | tail -1; return 1; }
}
stop_resolver_namespace() {
    kill "${dns_pid:-}" 2>/dev/null || true
    ip netns delete "$1" 2>/dev/null || true
    rm -rf "/etc/netns/$1"
}
