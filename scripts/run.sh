#!/usr/bin/env bash
# Sets up, builds and starts the program. Without a display it runs on a
# virtual one (Xvfb), saves a screenshot of the window and says where. It
# returns when the window closes.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNELVANE_GUI=ON -DNELVANE_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/nelvane
fi

echo "No display here: starting the program on a virtual display (Xvfb)."
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash -c '
    source scripts/virtual_display.sh
    build/nelvane &
    pid=$!
    trap "kill $pid 2>/dev/null" INT TERM
    window=$(wait_for_nelvane_window)
    sleep 0.3
    import -window "$window" -frame build/screenshot.png
    echo "Screenshot of the window: $PWD/build/screenshot.png"
    echo "The program runs on virtual display $DISPLAY until it closes (by itself four"
    echo "seconds after a lookup, or by Ctrl+C here)."
    wait $pid
'
