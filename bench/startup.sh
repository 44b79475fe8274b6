#!/usr/bin/env bash
# Start-up against the floor of a bare Qt window, in one run on one X display,
# with this machine's fonts and with a desktop's (Debian's Noto fonts, as GNOME
# and Plasma install them: bench/desktop_fonts.sh): time from exec until the
# page request reaches the opener (Auto on, host 127.0.0.1 and localhost)
# beside a bare window that resolves the same host and opens the same page, the
# same with our controls on it, opening at its show or at its first activation
# as ours does; time until the window is mapped, beside a bare window and one
# with our controls; peak RSS; and instructions per start (callgrind, the main
# process, until the page is handed over and to its end). Given BASELINE,
# another build of the program, that runs beside them. The programs take turns
# within each of ROUNDS rounds (default 30), so that what else the machine does
# meanwhile falls on them alike. The summary gives each median, and the median
# and quartiles of its ratio within a round to the floor that opens at its
# first activation (for the window: the floor with our controls); every time
# includes the start of the bash script that runs the program (the "harness" line).
# Usage: bench/startup.sh [BUILD [BASELINE [ROUNDS]]]
# (needs hyperfine, Xvfb, valgrind, a C compiler with Xlib, apt-get for the fonts)
set -euo pipefail
build=$(realpath "${1:-build}")
baseline=${2:+$(realpath "$2")}
rounds=${3:-30}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$@"
fi
here=$(realpath "$(dirname "$0")")
desktop_fonts=$(bash "$here/desktop_fonts.sh" "$build/bench-fonts")
# shellcheck source=bench/opener_stub.sh
source "$here/opener_stub.sh"
cc -O2 -o "$work/window_shown" "$here/window_shown.c" -lX11
mkdir -p "$work/quiet-bin"
printf '#!/bin/sh\n' >"$work/quiet-bin/xdg-open"
chmod +x "$work/quiet-bin/xdg-open"
floor=$build/bench/qt_floor

# The programs, ours first: LABEL=COMMAND, the host filled in for "%s".
pages=("nelvane=$build/nelvane")
[ -z "$baseline" ] || pages+=("baseline=$baseline")
pages+=("floor=$floor %s" "floor with controls=$floor %s controls"
    "floor at activation=$floor %s controls activation")
windows=("nelvane=$build/nelvane")
[ -z "$baseline" ] || windows+=("baseline=$baseline")
windows+=("floor=$floor" "floor with controls=$floor - controls")
pages+=("harness=true")

remember() {
    printf '[URL]\r\nAuto=%s\r\nAddress=%s\r\n' "$1" "$2" >"$work/tmp/nelvane.ini"
    chmod 600 "$work/tmp/nelvane.ini"
}

# Runs the programs in turn, ROUNDS times after one round not counted.
# Usage: in_turn NAME hyperfine's -n LABEL COMMAND pairs...
in_turn() {
    local name=$1 round
    shift
    for ((round = 0; round <= rounds; round++)); do
        hyperfine --runs 1 -N --style none --export-json "$work/$name.$round.json" "$@"
    done
    rm "$work/$name.0.json"
}

# Instructions of the main process until the page is handed over, and in all:
# the medians of three runs. Usage: instructions FONTS LABEL PROGRAM...
instructions() {
    local fonts=$1 label=$2 pid
    shift 2
    for _ in 1 2 3; do
        rm -f "$work"/callgrind.*
        PATH="$work/quiet-bin:$PATH" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work" \
            valgrind --tool=callgrind --dump-before='nelvane::shellOpen*' \
            --dump-before='QDesktopServices::openUrl*' \
            --callgrind-out-file="$work/callgrind.%p" "$@" 2>/dev/null &
        pid=$!
        wait "$pid" || true
        awk '/^totals:/ { if (FILENAME ~ /\.1$/) before = $2; all += $2 }
             END { print before + 0, all }' "$work/callgrind.$pid" "$work/callgrind.$pid".*
    done | sort -n | awk -v f="$fonts" -v l="$label" 'NR == 2 { print f "\t" l "\t" $1 "\t" $2 }' \
        >>"$work/instructions"
}

for fonts in few desktop; do
    if [ $fonts = desktop ]; then export FONTCONFIG_FILE=$desktop_fonts; else unset FONTCONFIG_FILE; fi
    echo "== $fonts: $(fc-list | wc -l) fonts"
    rm -f "$work"/rss-*
    for host in 127.0.0.1 localhost; do
        remember 1 "$host"
        commands=()
        for entry in "${pages[@]}"; do
            label=${entry%%=*}
            # shellcheck disable=SC2059 # the entry's command holds the host's place
            commands+=(-n "$label" "$runner $work ${label// /-}-$host $(printf "${entry#*=}" "$host")")
        done
        in_turn "page-$fonts-$host" "${commands[@]}"
    done
    print_peak_rss | tee "$work/peak-$fonts"
    remember 0 127.0.0.1
    commands=()
    for entry in "${windows[@]}"; do
        label=${entry%%=*}
        case $label in nelvane | baseline) shows=Nelvane ;; *) shows="Qt floor" ;; esac
        commands+=(-n "$label" "bash $here/until_shown.sh $work '$shows' ${entry#*=}")
    done
    in_turn "window-$fonts" "${commands[@]}"
    remember 1 127.0.0.1
    for entry in "${pages[@]}"; do
        [ "${entry%%=*}" != harness ] || continue
        # shellcheck disable=SC2059,SC2046 # the command is split into its words
        instructions $fonts "${entry%%=*}" $(printf "${entry#*=}" 127.0.0.1)
    done
done

# The medians, and the ratios within a round to the floor.
python3 - "$work" "$rounds" <<'PY'
import json
import statistics
import sys

work, rounds = sys.argv[1], int(sys.argv[2])


def quartiles(values):
    q = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
    return q[0], statistics.median(values), q[2]


def timed(name, floor):
    times = {}
    for round in range(1, rounds + 1):
        with open(f"{work}/{name}.{round}.json") as file:
            for result in json.load(file)["results"]:
                times.setdefault(result["command"], []).append(result["times"][0] * 1000)
    for label, values in times.items():
        ratios = [v / f for v, f in zip(values, times[floor])]
        low, middle, high = quartiles(ratios)
        print(f"  {label:<22} {statistics.median(values):9.2f} ms"
              f"   ratio {middle:6.3f} ({low:.3f}-{high:.3f})")


def table(title, values, floor, unit, digits):
    print(title)
    for label, value in values.items():
        print(f"  {label:<22} {value:12.{digits}f} {unit:<3} ratio {value / floor:6.3f}")


for fonts in ("few", "desktop"):
    print(f"== Summary, {fonts} fonts: medians; ratio to the floor (round quartiles)")
    for host in ("127.0.0.1", "localhost"):
        print(f" time to page, {host}, against the floor at activation")
        timed(f"page-{fonts}-{host}", "floor at activation")
    print(" time to window, against the floor with controls")
    timed(f"window-{fonts}", "floor with controls")
    rss = {}
    with open(f"{work}/peak-{fonts}") as file:
        for line in file.readlines()[1:]:
            label, value = line.rsplit(None, 1)
            if label.strip().endswith("-127.0.0.1"):
                rss[label.strip()[: -len("-127.0.0.1")]] = float(value)
    rss.pop("harness", None)
    table(" peak RSS, 127.0.0.1", rss, rss["floor-at-activation"], "KiB", 0)
    before, total = {}, {}
    with open(f"{work}/instructions") as file:
        for line in file:
            kind, label, until_page, whole = line.rstrip("\n").split("\t")
            if kind == fonts:
                before[label] = int(until_page) / 1e6
                total[label] = int(whole) / 1e6
    table(" instructions until the page", before, before["floor at activation"], "M", 1)
    table(" instructions per start", total, total["floor at activation"], "M", 1)
PY
