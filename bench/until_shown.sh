#!/usr/bin/env bash
# Runs a program until its window titled TEXT is mapped on the X display, then ends it.
# Usage: until_shown.sh WORKDIR TEXT PROGRAM...   WORKDIR comes from opener_stub.sh;
# the watcher, window_shown, is built into it. A page the program asks for
# goes to an opener that does nothing, so that it tells no later run of it.
set -u
work=$1 text=$2
shift 2
mkdir -p "$work/quiet-bin"
printf '#!/bin/sh\n' >"$work/quiet-bin/xdg-open"
chmod +x "$work/quiet-bin/xdg-open"
coproc watcher { exec "$work/window_shown" "$text"; }
watcher_pid=$!
read -r -t 10 -u "${watcher[0]}" _ || exit 1
PATH="$work/quiet-bin:$PATH" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work" "$@" &
pid=$!
wait "$watcher_pid"
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
