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
locks=()
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$ready" ${locks[@]+"${locks[@]}"}' EXIT
read -r -t 30 number <"$ready/display" || { echo "the X server did not start" >&2; exit 1; }
# With -displayfd the server writes no lock file for its number, as X servers
# do to claim one: without it another server (weston's XWayland) takes the
# same number. Written in place of the server, as it would: its process id,
# the file linked in whole so that no other claim is overwritten. The server
# took the first number whose sockets were free: each one below is another
# server's, which may have no lock file here (one in another mount namespace
# that shares the network's abstract sockets), so they are claimed too, for
# as long as this server runs.
printf '%10d\n' "$server" >"$ready/lock"
chmod 444 "$ready/lock"
for ((taken = 0; taken <= number; taken++)); do
    if ln "$ready/lock" "/tmp/.X$taken-lock" 2>/dev/null; then
        locks+=("/tmp/.X$taken-lock")
    fi
done
DISPLAY=:$number NELVANE_X_SERVER_PID=$server "$@"
