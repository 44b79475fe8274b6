#!/usr/bin/env bash
# Start-up of the Windows program under Wine: time from exec until the page request
# reaches the opener (Auto on, host 127.0.0.1) beside a console "hello" program,
# Wine's own start-up being the floor. Usage: bench/wine_startup.sh [BUILD [WINE]]:
# by default the released 32-bit build of the test command and its 32-bit Wine;
# build-win64 /usr/lib/wine/wine64 gives the 64-bit figure.
set -euo pipefail
build=$(realpath "${1:-build-win32}")
wine=$(realpath -s "${2:-build-wine32/wine}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$@"
fi
source "$(dirname "$0")/opener_stub.sh"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot -i >/dev/null 2>&1
printf '[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n' \
    >"$(WINE=$wine bash "$(dirname "$0")/../tests/wine/temp_directory.sh")/nelvane.ini"

# A fresh wineserver for every run: one whose program was killed may keep the
# next window from being activated.
server=$(dirname "$wine")/wineserver64
hyperfine --warmup 2 --runs 20 -N --export-json "$work/times.json" --prepare "bash -c '$server -k; $server -w; true'" \
    -n "nelvane.exe, Auto on, 127.0.0.1" "$runner $work nelvane $wine $build/nelvane.exe" \
    -n "hello.exe" "$runner $work hello $wine $build/bench/hello.exe"
"$server" -k || true
python3 - "$work/times.json" <<'PY'
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print("  median %s: %.0f ms" % (result["command"], result["median"] * 1000))
PY
print_peak_rss
