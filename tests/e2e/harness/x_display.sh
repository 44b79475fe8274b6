#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, stopped afterwards: DISPLAY
# names it, and NELVANE_X_SERVER_PID its server, which tests may pause (and
# no other X server, whoever else serves a display of the same name elsewhere).
# As root both run in a network namespace of their own, loopback up: besides
# its file in /tmp/.X11-unix an X server listens on an abstract socket, which X
# clients try first and which belongs to the network namespace, not to /tmp, so
# that another run's servers, with a /tmp of their own, would share it. Programs
# moved into another network namespace reach the display by the file. A
# command that needs the network itself (the test command's stages, which may
# fetch an emulator) asks for the host's with --host-network: a display a
# whole run shares is found by its own tests only.
# Usage: x_display.sh [--host-network] COMMAND [ARGUMENT ...]
set -uo pipefail
if [ "${1:-}" = --host-network ]; then
    shift
elif [ "${1:-}" = --own-network ]; then
    shift
    ip link set lo up || exit 1
elif [ "$(id -u)" -eq 0 ] && command -v ip >/dev/null && unshare --net true 2>/dev/null; then
    exec unshare --net bash "$0" --own-network "$@"
fi
ready=$(mktemp -d)
server='' lock='' number=''
# The lock file goes once the server has ended, and only while it is still its
# own: another X server may take a lock file whose process has ended for stale.
release() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    if [ "/tmp/.X$number-lock" -ef "$lock" ]; then rm -f "/tmp/.X$number-lock"; fi
    rm -f "$lock"
    server='' lock=''
}
trap 'release; rm -rf "$ready"' EXIT
# Its number: the first with neither a lock file nor a socket in /tmp, taken
# before the server binds, as X servers take one: by a lock file linked in
# whole, holding the process id of the process that takes it and becomes the
# server. X servers that choose by lock files alone (weston's XWayland, KWin's)
# keep off it; with -displayfd, which says when it is ready, the server writes
# no lock file of its own. A number another test takes between the look and
# the link is no server's failure: however many tests start at once, the
# search goes on; ten servers that do not start end it.
lost_race=3
for ((number = 0, tries = 0; tries < 10 && number < 1000; number++)); do
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then continue; fi
    lock=$(mktemp /tmp/.tX-lock.XXXXXX) || exit 1 # beside the lock: TMPDIR may be elsewhere
    mkfifo "$ready/display"
    (
        printf '%10d\n' "$BASHPID" >"$lock"
        ln "$lock" "/tmp/.X$number-lock" 2>/dev/null || exit $lost_race
        exec Xvfb ":$number" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset
    ) 3>"$ready/display" >"$ready/log" 2>&1 &
    server=$!
    shown='' waited=0
    read -r -t 30 shown <"$ready/display" || waited=$?
    rm -f "$ready/display"
    [ "$shown" != "$number" ] || break
    [ "$waited" -le 128 ] || { echo "the X server did not start in 30 s" >&2; exit 1; }
    # It ended: the number was taken meanwhile, or its socket is held by a
    # server that keeps no lock file here.
    ended=0
    wait "$server" || ended=$?
    [ "$ended" -eq "$lost_race" ] || tries=$((tries + 1))
    server=''
    release
done
[ -n "$server" ] || { echo "no X server started: $(tail -3 "$ready/log")" >&2; exit 1; }
DISPLAY=:$number NELVANE_X_SERVER_PID=$server "$@"
