#!/usr/bin/env bash
# Start-up against the floor of a bare Qt window, in one run on one X display:
# time from exec until the page request reaches the opener (Auto on, host 127.0.0.1
# and localhost) beside a bare window that resolves the same host and opens the
# same page, the same with our controls on it, opening at its show or at its first
# activation as ours does, and a bare window that only shows itself; and peak RSS.
# Usage: bench/startup.sh [build directory]   (needs hyperfine, Xvfb)
set -euo pipefail
build=$(realpath "${1:-build}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$@"
fi
source "$(dirname "$0")/opener_stub.sh"

for host in 127.0.0.1 localhost; do
    printf '[URL]\r\nAuto=1\r\nAddress=%s\r\n' "$host" >"$work/tmp/nelvane.ini"
    chmod 600 "$work/tmp/nelvane.ini"
    hyperfine --warmup 3 --runs 40 -N \
        -n "nelvane, Auto on, $host" "$runner $work nelvane-$host $build/nelvane" \
        -n "floor resolving $host" "$runner $work floor-$host $build/bench/qt_floor $host" \
        -n "floor with controls resolving $host" \
        "$runner $work controls-floor-$host $build/bench/qt_floor $host controls" \
        -n "floor with controls opening at activation, $host" \
        "$runner $work activation-floor-$host $build/bench/qt_floor $host controls activation" \
        -n "floor window shown" "$runner $work floor-shown $build/bench/qt_floor"
done
print_peak_rss
