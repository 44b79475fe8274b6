#!/usr/bin/env bash
# Runs a program until it hands a page to the opener (or ends), then records its peak RSS.
# Usage: until_opened.sh WORKDIR LABEL PROGRAM...   WORKDIR is made by opener_stub.sh.
set -u
work=$1 label=$2
shift 2
rm -f "$work/opened"
PATH="$work/bin:$PATH" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work" "$@" &
pid=$!
exec 9<>"$work/wake"
while [ ! -e "$work/opened" ] && kill -0 $pid 2>/dev/null; do read -r -t 0.002 -u 9 || true; done
awk '/VmHWM/ {print $2}' /proc/$pid/status >>"$work/rss-$label" 2>/dev/null || true
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
