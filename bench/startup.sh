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
# another build of the program, that runs beside them. The summary gives each
# median as a ratio to the floor that opens at its first activation.
# Usage: bench/startup.sh [BUILD [BASELINE]]
# (needs hyperfine, Xvfb, valgrind, a C compiler with Xlib, apt-get for the fonts)
set -euo pipefail
build=$(realpath "${1:-build}")
baseline=${2:+$(realpath "$2")}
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

remember() {
    printf '[URL]\r\nAuto=%s\r\nAddress=%s\r\n' "$1" "$2" >"$work/tmp/nelvane.ini"
    chmod 600 "$work/tmp/nelvane.ini"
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
    echo "== With $([ $fonts = few ] && echo "this machine's $(fc-list | wc -l)" ||
        echo "a desktop's $(fc-list | wc -l)") fonts"
    rm -f "$work"/rss-*
    for host in 127.0.0.1 localhost; do
        remember 1 "$host"
        commands=()
        for entry in "${pages[@]}"; do
            label=${entry%%=*}
            # shellcheck disable=SC2059 # the entry's command holds the host's place
            commands+=(-n "$label" "$runner $work ${label// /-}-$host $(printf "${entry#*=}" "$host")")
        done
        hyperfine --warmup 3 --runs 40 -N --style basic \
            --export-json "$work/page-$fonts-$host.json" "${commands[@]}"
    done
    print_peak_rss | tee "$work/rss-summary-$fonts"
    remember 0 127.0.0.1
    commands=()
    for entry in "${windows[@]}"; do
        label=${entry%%=*}
        case $label in nelvane | baseline) shows=Nelvane ;; *) shows="Qt floor" ;; esac
        commands+=(-n "$label" "bash $here/until_shown.sh $work '$shows' ${entry#*=}")
    done
    hyperfine --warmup 3 --runs 40 -N --style basic --export-json "$work/window-$fonts.json" \
        "${commands[@]}"
    remember 1 127.0.0.1
    for entry in "${pages[@]}"; do
        # shellcheck disable=SC2059,SC2046 # the command is split into its words
        instructions $fonts "${entry%%=*}" $(printf "${entry#*=}" 127.0.0.1)
    done
done

# The medians, and each as a ratio to the floor that opens at its first activation.
python3 - "$work" <<'PY'
import json
import sys

work = sys.argv[1]


def medians(path):
    with open(path) as file:
        return {r["command"]: r["median"] * 1000 for r in json.load(file)["results"]}


def table(title, values, floor, unit, digits):
    print(title)
    for label, value in values.items():
        print(f"  {label:<22} {value:>12.{digits}f} {unit:<3} {value / floor:6.3f}")


for fonts in ("few", "desktop"):
    print(f"== Summary, {'this machine' if fonts == 'few' else 'a desktop'}'s fonts "
          "(median; ratio to the floor at activation)")
    for host in ("127.0.0.1", "localhost"):
        page = medians(f"{work}/page-{fonts}-{host}.json")
        table(f" time to page, {host}", page, page["floor at activation"], "ms", 2)
    window = medians(f"{work}/window-{fonts}.json")
    table(" time to window", window, window["floor with controls"], "ms", 2)
    rss = {}
    with open(f"{work}/rss-summary-{fonts}") as file:
        for line in file.readlines()[1:]:
            label, value = line.rsplit(None, 1)
            rss[label.strip()] = float(value)
    rss = {k[: -len("-127.0.0.1")]: v for k, v in rss.items() if k.endswith("-127.0.0.1")}
    table(" peak RSS, 127.0.0.1", rss, rss["floor-at-activation"], "KiB", 0)
    before, total = {}, {}
    with open(f"{work}/instructions") as file:
        for line in file:
            kind, label, until_page, whole = line.rstrip("\n").split("\t")
            if kind == fonts:
                before[label] = int(until_page) / 1e6
                total[label] = int(whole) / 1e6
    table(" instructions until the page (M)", before, before["floor at activation"], "M", 1)
    table(" instructions per start (M)", total, total["floor at activation"], "M", 1)
PY
