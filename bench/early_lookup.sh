#!/usr/bin/env bash
# How much of the resolver's latency Auto's start-up hides: time from exec until
# the page request reaches the opener, Auto on, with a dotted address (no
# lookup at all) against a name the tests' DNS server answers after DELAY ms
# (default 50), runs of the two interleaved, for the Linux program and the
# Windows one under Wine.
# Usage: bench/early_lookup.sh [RUNS [DELAY [LINUX_PROGRAM [WINDOWS_PROGRAM]]]]
# As root: it makes a network namespace. By default the programs the test
# command leaves in build/ and build-win32/, the latter run by build-wine32/wine.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
delay=${2:-50}
linux_program=$(realpath "${3:-build/nelvane}")
windows_program=$(realpath "${4:-build-win32/nelvane.exe}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$@"
fi
source bench/opener_stub.sh

# The resolver: the end-to-end tests' DNS server in a namespace of its own.
source tests/e2e/harness/resolver_namespace.sh
netns=nelvane-bench-$$
printf 'bench.test %s 192.0.2.9\n' "$delay" >"$work/zone"
trap 'stop_resolver_namespace "$netns"; rm -rf "$work"' EXIT
start_resolver_namespace "$netns" "$work/zone" "$work/dns.log"
in_netns=(ip netns exec "$netns")

# Runs one program RUNS times for each host, alternately; prints the medians and their ratio.
# Usage: compare LABEL SETTINGS_FILE BETWEEN_RUNS PROGRAM...
compare() {
    local label=$1 settings=$2 between=$3
    shift 3
    local times=$work/times-$label
    : >"$times"
    for ((run = 0; run <= runs; run++)); do
        for host in 127.0.0.1 bench.test; do
            printf '[URL]\r\nAuto=1\r\nAddress=%s\r\n' "$host" >"$settings"
            chmod 600 "$settings"
            eval "$between"
            local started ended
            started=$(date +%s%N)
            "${in_netns[@]}" "$runner" "$work" "$label-$host" "$@"
            ended=$(date +%s%N)
            grep -q "192.0.2.9\|127.0.0.1" "$work/opened" || { echo "no page opened" >&2; exit 1; }
            # The first round warms the caches.
            [ "$run" -eq 0 ] || echo "$host $(((ended - started) / 1000))" >>"$times"
        done
    done
    python3 - "$label" "$times" "$delay" <<'PY'
import statistics, sys
label, path, delay = sys.argv[1], sys.argv[2], sys.argv[3]
times = {}
for line in open(path):
    host, micros = line.split()
    times.setdefault(host, []).append(int(micros) / 1000)
dotted = statistics.median(times["127.0.0.1"])
name = statistics.median(times["bench.test"])
print(f"{label}: median exec to page, dotted address {dotted:.1f} ms, "
      f"name answered after {delay} ms {name:.1f} ms: {name / dotted:.2f}x")
PY
}

compare linux "$work/tmp/nelvane.ini" : "$linux_program"

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$PWD/build-wine32/wine
"$wine" wineboot -i >/dev/null 2>&1
server=$(dirname "$wine")/wineserver64
# A fresh wineserver for every run: one whose program was killed may keep the
# next window from being activated.
compare wine32 "$(WINE=$wine bash tests/wine/temp_directory.sh)/nelvane.ini" \
    "$server -k 2>/dev/null || true; $server -w" "$wine" "$windows_program"
"$server" -k 2>/dev/null || true
