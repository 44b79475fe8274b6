#!/usr/bin/env bash
# Takes docs/screenshot.png of the real window on a virtual display, with a host typed in.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build -DNELVANE_GUI=ON >/dev/null
cmake --build build -j "$(nproc)" --target nelvane
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
TMPDIR=$settings xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash -c '
    source scripts/virtual_display.sh
    build/nelvane &
    pid=$!
    window=$(wait_for_nelvane_window)
    sleep 0.5
    xdotool type --delay 20 example.org
    sleep 0.3
    import -window "$window" -frame docs/screenshot.png
    kill $pid
'
echo "docs/screenshot.png"
