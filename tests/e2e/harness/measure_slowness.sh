#!/usr/bin/env bash
# Measures how much slower this machine is now than a quiet native one, and
# writes the factor (1 at the least) to FILE: the median of five starts of a
# small program, against the same start's time measured there. The end-to-end
# tests scale their upper time bounds and their waits by it; their lower bounds
# stay as they are.
# Usage: measure_slowness.sh FILE linux|wine (wine: $WINE in a made $WINEPREFIX)
set -euo pipefail
file=$1

case "$2" in
linux)
    # A process start with a little work in it.
    probe=(/bin/sh -c 'i=0; while [ $i -lt 20000 ]; do i=$((i + 1)); done')
    reference_ms=25
    ;;
wine)
    # A console program of Wine's own, with the prefix's server already up.
    probe=("${WINE:?}" cmd.exe /c exit)
    reference_ms=60
    ;;
*) echo "usage: $0 FILE linux|wine" >&2; exit 2 ;;
esac

# A start of the probe, timed into $ms. One that fails, or has not ended in
# a minute, is said with what it printed and tried again, three times in all:
# it measures the machine, and the probe's own failure under load (Wine's
# console program that did not start) is not the program's. What it prints
# goes to a file: a Wine server it starts would hold a pipe open.
failures=0
output=$file.probe-output
start_probe() {
    local status started
    while :; do
        started=$(date +%s%N)
        status=0
        timeout --kill-after=5 60 "${probe[@]}" >"$output" 2>&1 </dev/null || status=$?
        ms=$((($(date +%s%N) - started) / 1000000))
        [ "$status" -ne 0 ] || return 0
        failures=$((failures + 1))
        local said how
        said=$(cat "$output")
        how="failed after $ms ms (status $status)"
        [ "$status" -ne 124 ] && [ "$status" -ne 137 ] || how="had not ended after 60 s, and was stopped"
        echo "the slowness probe, ${probe[*]}, $how${said:+, saying: $said}" >&2
        [ "$failures" -lt 3 ] || { echo "the slowness probe failed $failures times: no slowness measured" >&2; exit 1; }
    done
}

[ "$2" != wine ] || start_probe # which starts the prefix's server
times=()
for _ in 1 2 3 4 5; do
    start_probe
    times+=("$ms")
done
# The session the first start began is ended: its programs (the desktop's,
# the clipboard's) would stay on the display the probe had, not the test's.
if [ "$2" = wine ]; then
    wineserver=$(dirname "$0")/../../wine/wineserver.sh
    bash "$wineserver" -k 2>/dev/null || true
    bash "$wineserver" -w
fi
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
factor=$(awk -v m="$median" -v r="$reference_ms" 'BEGIN { f = m / r; printf "%.2f", f < 1 ? 1 : f }')
echo "$factor" >"$file"
echo "$2 start: median $median ms of ${times[*]}, against $reference_ms ms on a quiet native machine: slowness $factor"
