#!/usr/bin/env bash
# Start-up against the floor of a bare Qt window, in one run on one X display:
#   time from exec until the page request reaches the opener (Auto on, host 127.0.0.1
#   and localhost) beside a bare window that resolves the same host and opens the
#   same page, and beside one that only shows itself; and the peak RSS of each.
# Usage: bench/startup.sh [build directory]   (needs hyperfine, Xvfb)
set -euo pipefail
build=$(realpath "${1:-build}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tmp"

# The opener tells the waiting runner that the page request arrived.
mkfifo "$work/wake"
cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
echo "\$*" >"$work/opened"
echo >"$work/wake"
STUB
chmod +x "$work/bin/xdg-open"

# Runs one program until its page request (or its exit), then records its peak RSS.
cat >"$work/until-opened" <<RUNNER
#!/usr/bin/env bash
rm -f "$work/opened"
PATH="$work/bin:\$PATH" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work" "\$@" &
pid=\$!
exec 9<>"$work/wake"
while [ ! -e "$work/opened" ] && kill -0 \$pid 2>/dev/null; do read -r -t 0.002 -u 9 || true; done
grep VmHWM /proc/\$pid/status 2>/dev/null | awk '{print \$2}' >>"$work/rss-\$(basename "\$1")-\${2:-none}" || true
kill \$pid 2>/dev/null || true
wait \$pid 2>/dev/null || true
RUNNER
chmod +x "$work/until-opened"

for host in 127.0.0.1 localhost; do
    printf '[URL]\r\nAuto=1\r\nAddress=%s\r\n' "$host" >"$work/tmp/nelvane.ini"
    chmod 600 "$work/tmp/nelvane.ini"
    hyperfine --warmup 3 --runs 30 -N \
        -n "nelvane, Auto on, $host" "$work/until-opened $build/nelvane $host" \
        -n "floor: bare window resolving $host" "$work/until-opened $build/bench/qt_floor $host" \
        -n "floor: bare window shown" "$work/until-opened $build/bench/qt_floor"
done
echo
echo "Peak RSS (KiB, median over the runs):"
for file in "$work"/rss-*; do
    printf '  %-28s %s\n' "${file##*/rss-}" "$(sort -n "$file" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
done
