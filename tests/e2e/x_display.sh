#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, stopped afterwards: DISPLAY
# names it, and NELVANE_X_SERVER_PID its server, which tests may pause (and
# no other X server, whoever else serves a display of the same name elsewhere).
# Usage: x_display.sh COMMAND [ARGUMENT ...]
set -uo pipefail
ready=$(mktemp -d)
mkfifo "$ready/display"
# The run's X servers take their numbers one at a time (see x_number_turn.sh):
# between this server's bind and its lock file below, weston's XWayland, which
# chooses by lock files alone, would take the same number.
source "$(dirname "$0")/x_number_turn.sh"
take_x_number_turn || exit 1
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$ready/display" 9>&- \
    >/dev/null 2>&1 &
server=$!
lock=
trap 'kill "$server" ${claimer:-} 2>/dev/null; wait "$server" 2>/dev/null
    [ ! -f "$ready/claimed" ] || xargs rm -f <"$ready/claimed"; rm -rf "$ready" $lock' EXIT
read -r -t 30 number <"$ready/display" || { echo "the X server did not start" >&2; exit 1; }
# With -displayfd the server writes no lock file for its number, as X servers
# do to claim one: without it another server (weston's XWayland) takes the
# same number. Written in place of the server, as it would: its process id,
# the file linked in whole (from beside it: TMPDIR may be on another file
# system) so that no other claim is overwritten. Numbers that other servers
# hold with no lock file here (in another mount namespace that shares the
# network's abstract sockets) are claimed too, as they come, for as long as
# this server runs: a server that chooses by lock files alone would take them.
lock=$(mktemp /tmp/.tX-lock.XXXXXX) || exit 1
printf '%10d\n' "$server" >"$lock"
chmod 444 "$lock"
claim() {
    if ln "$lock" "/tmp/.X$1-lock" 2>/dev/null; then
        echo "/tmp/.X$1-lock" >>"$ready/claimed"
    fi
}
# A lock file whose process has ended (a compositor that crashed while its X
# server still holds the sockets) is stale: X servers remove such a one.
claim_held() {
    local held=/tmp/.X$1-lock holder
    if [ -e "$held" ]; then
        holder=$(tr -dc 0-9 <"$held" 2>/dev/null)
        [ -z "$holder" ] || ! kill -0 "$holder" 2>/dev/null || return 0
        rm -f "$held"
    fi
    claim "$1"
}
claim "$number"
end_x_number_turn
held_elsewhere() { grep -o ' @/tmp/\.X11-unix/X[0-9]*$' /proc/net/unix | sed 's/.*X//' | sort -un; }
for taken in $(held_elsewhere); do claim_held "$taken"; done
while kill -0 "$server" 2>/dev/null; do
    for taken in $(held_elsewhere); do claim_held "$taken"; done
    sleep 0.5
done &
claimer=$!
DISPLAY=:$number NELVANE_X_SERVER_PID=$server "$@"
