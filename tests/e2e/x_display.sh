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
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$ready"' EXIT
read -r -t 30 number <"$ready/display" || { echo "the X server did not start" >&2; exit 1; }
DISPLAY=:$number NELVANE_X_SERVER_PID=$server "$@"
