#!/usr/bin/env bash
# Sets up, builds and starts the program, and returns when its window closes.
# Without a display it runs on a virtual one (Xvfb), saves a screenshot of the
# window, says where, and closes the window as its title bar's close button
# would: nobody could reach it there.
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
    # With Auto on it may have closed by itself already.
    python3 tests/e2e/harness/close_window.py "$window" 2>/dev/null || true
    status=0
    wait $pid || status=$?
    echo "Closed the window on the virtual display, as its close button would; the settings"
    echo "file was written as at any close."
    exit $status
'
