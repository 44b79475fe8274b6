#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, stopped afterwards: DISPLAY
# names it, and NELVANE_X_SERVER_PID its server, which tests may pause (and
# no other X server, whoever else serves a display of the same name elsewhere).
# Usage: x_display.sh COMMAND [ARGUMENT ...]
set -uo pipefail
ready=$(mktemp -d)
mkfifo "$ready/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$ready/display" >/dev/null 2>&1 &
server=$!
lock=
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$ready" $lock' EXIT
read -r -t 30 number <"$ready/display" || { echo "the X server did not start" >&2; exit 1; }
# With -displayfd the server writes no lock file for its number, as X servers
# do to claim one: without it another server (weston's XWayland) takes the
# same number. Written in place of the server, as it would: its process id,
# the file linked in whole so that no other claim is overwritten.
printf '%10d\n' "$server" >"$ready/lock"
chmod 444 "$ready/lock"
if ln "$ready/lock" "/tmp/.X$number-lock" 2>/dev/null; then
    lock=/tmp/.X$number-lock
fi
DISPLAY=:$number NELVANE_X_SERVER_PID=$server "$@"
