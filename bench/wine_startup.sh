#!/usr/bin/env bash
# Start-up of the Windows program under Wine against a bare dialog with the same
# manifest and controls, in one run on one X display: time from exec until the
# window is mapped, and until the page request reaches the opener (Auto on, host
# 127.0.0.1; the dialog opens the page at its first activation); peak RSS at the
# page request. Beside them, the dialog with one of the program's costs each:
# the stack protector (its guard from the crypto provider), the common controls'
# classes, COM and an accessibility object, a thread started first; and a
# console "hello", Wine's own start-up (until it ends). Ratios against the bare
# dialog at the end.
# Usage: bench/wine_startup.sh [BUILD [WINE [RUNS [LABEL=EXE ...]]]]: by default
# the released 32-bit build of the test command, its 32-bit Wine and 20 runs;
# build-win64 /usr/lib/wine/wine64 gives the 64-bit figures. Each LABEL=EXE
# adds another build of the program to the same rounds.
set -euo pipefail
build=$(realpath "${1:-build-win32}")
wine=$(realpath -s "${2:-build-wine32/wine}")
runs=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$@"
fi
source "$here/opener_stub.sh"
gcc -O2 -o "$work/window_shown" "$here/window_shown.c" -lX11
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot -i >/dev/null 2>&1
printf '[URL]\r\nAuto=1\r\nAddress=127.0.0.1\r\n' \
    >"$(WINE=$wine bash "$here/../tests/wine/temp_directory.sh")/nelvane.ini"

# The programs, by label: the command line after Wine.
labels=(nelvane dialog dialog+protector dialog+controls dialog+com dialog+thread)
declare -A commands=(
    [nelvane]="$build/nelvane.exe"
    [dialog]="$build/bench/bare_dialog.exe"
    [dialog+protector]="$build/bench/bare_dialog_protected.exe"
    [dialog+controls]="$build/bench/bare_dialog.exe controls"
    [dialog+com]="$build/bench/bare_dialog.exe com"
    [dialog+thread]="$build/bench/bare_dialog.exe thread"
)
declare -A titles=([nelvane]="Nelvane by Trobisk systems")
for other in "${@:4}"; do
    labels+=("${other%%=*}")
    commands[${other%%=*}]=$(realpath "${other#*=}")
    titles[${other%%=*}]=${titles[nelvane]}
done

# Rounds of one run of each, window and page, so that a change in the machine's
# load falls on all alike; each run with a fresh wineserver (one whose program
# was killed may keep the next window from being activated). The first two
# rounds warm the caches and are not counted.
server=$(dirname "$wine")/wineserver64
: >"$work/times"
for round in $(seq -1 "$runs"); do
    for label in "${labels[@]}" hello; do
        for what in window page; do
            [ "$label/$what" != hello/window ] || continue
            "$server" -k 2>/dev/null || true
            "$server" -w
            rm -f "$work/rss-$label.new"
            started=$(date +%s%N)
            case $what in
            window) "$here/until_shown.sh" "$work" "${titles[$label]:-Bare dialog}" "$wine" ${commands[$label]:-$build/bench/hello.exe} ;;
            page) "$here/until_opened.sh" "$work" "$label.new" "$wine" ${commands[$label]:-$build/bench/hello.exe} >/dev/null ;;
            esac
            ended=$(date +%s%N)
            [ "$round" -ge 1 ] || continue
            rss=$(cat "$work/rss-$label.new" 2>/dev/null) || true
            echo "$round $label $what $(((ended - started) / 1000)) ${rss:-0}" >>"$work/times"
        done
    done
done
"$server" -k || true

# Medians over the rounds, and the median of each round's ratio to the bare
# dialog's run of the same round, with its quartiles.
python3 - "$work/times" <<'PY'
import collections, statistics, sys
runs = collections.defaultdict(dict)
for line in open(sys.argv[1]):
    round_, label, what, us, rss = line.split()
    runs[(label, what)][round_] = int(us) / 1000.0
    if what == "page" and int(rss) > 0:
        runs[(label, "rss")][round_] = int(rss) / 1024.0
def summary(label, what):
    mine, floor = runs.get((label, what), {}), runs[("dialog", what)]
    if not mine:
        return "%27s" % "-"
    ratios = sorted(mine[r] / floor[r] for r in mine if r in floor and floor[r] > 0)
    q = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else ratios * 3
    return "%7.1f %5.2f (%4.2f-%4.2f)" % (statistics.median(mine.values()), q[1], q[0], q[2])
print("%-17s %27s %27s %27s" % ("median, ratio (IQR)", "window ms", "page ms", "peak RSS MiB"))
for label in dict.fromkeys(label for label, _ in runs):
    print("%-17s %s %s %s" % (label, summary(label, "window"), summary(label, "page"), summary(label, "rss")))
PY
