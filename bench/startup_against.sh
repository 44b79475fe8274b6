#!/usr/bin/env bash
# Start-up of the program against another build of it, in one run on one X
# display: time from exec until the page request reaches the opener (Auto
# on, host 127.0.0.1), and peak RSS. hyperfine's summary gives the ratio.
# Usage: bench/startup_against.sh BASELINE_PROGRAM [PROGRAM]   (needs hyperfine, Xvfb)
set -euo pipefail
baseline=$(realpath "$1")
program=$(realpath "${2:-build/nelvane}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$@"
fi
source "$(dirname "$0")/opener_stub.sh"

printf '[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n' >"$work/tmp/nelvane.ini"
chmod 600 "$work/tmp/nelvane.ini"
hyperfine --warmup 5 --runs 60 -N \
    -n "baseline" "$runner $work baseline $baseline" \
    -n "this build" "$runner $work this-build $program"
print_peak_rss
