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
    build/nelvane &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^Nelvane by Trobisk systems$" | head -1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    xdotool type --delay 20 example.org
    sleep 0.3
    import -window "$window" -frame docs/screenshot.png
    kill $pid
'
echo "docs/screenshot.png"
