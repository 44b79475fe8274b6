# Where no display answers (an ssh shell, a service, a DISPLAY left over from
# an X session that has ended), the program says so and fails, touching
# nothing; --help and --version answer without a display. Other arguments are
# ignored. Linux only: a Windows program always has the desktop it was started on.
set -euo pipefail
program=$1
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A display name no X server answers at.
number=90
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number - 1)); done
stale=:$number

# DISPLAY | WAYLAND_DISPLAY | arguments | status | what it prints (stdout, else stderr)
while IFS='|' read -r display wayland arguments expected pattern; do
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
        ${display:+DISPLAY=$display} ${wayland:+WAYLAND_DISPLAY=$wayland} \
        XDG_RUNTIME_DIR="$sandbox" TMPDIR="$sandbox" \
        "$program" $arguments >"$sandbox/out" 2>"$sandbox/err" </dev/null || status=$?
    case=" DISPLAY='$display' WAYLAND_DISPLAY='$wayland' nelvane $arguments"
    [ "$status" -eq "$expected" ] || fail "$case: status $status: $(cat "$sandbox/err")"
    if [ "$expected" -eq 0 ]; then
        grep -qE "$pattern" "$sandbox/out" || fail "$case printed: $(cat "$sandbox/out")"
        [ ! -s "$sandbox/err" ] || fail "$case complained: $(cat "$sandbox/err")"
    else
        [ "$(cat "$sandbox/err")" = "$pattern" ] || fail "$case said: $(cat "$sandbox/err")"
    fi
    [ ! -e "$sandbox/nelvane.ini" ] || fail "$case touched the settings file"
    echo "ok:$case"
done <<CASES
||--help|0|^Usage: nelvane \[--help \| --version\]$
||--version|0|^nelvane [0-9]+\.[0-9]+\.[0-9]+$
|||1|nelvane: no display found: no X server answers at DISPLAY, and no Wayland compositor at WAYLAND_DISPLAY
||--frobnicate|1|nelvane: no display found: no X server answers at DISPLAY, and no Wayland compositor at WAYLAND_DISPLAY
$stale|||1|nelvane: no display found: no X server answers at DISPLAY, and no Wayland compositor at WAYLAND_DISPLAY
$stale|wayland-none||1|nelvane: no display found: no X server answers at DISPLAY, and no Wayland compositor at WAYLAND_DISPLAY
$stale||--help|0|^Usage: nelvane
CASES
