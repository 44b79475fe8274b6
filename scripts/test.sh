#!/usr/bin/env bash
# Sets up, builds and runs every test: formatting, the release build with its
# unit, window and end-to-end tests, static analysis, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded fuzzing run of the
# settings store, the Windows program (its 32-bit release build, and its tests
# under 32-bit Wine), the release packages and their reproducibility.
# Every stage runs even when an earlier one failed. The run keeps its scratch
# files, caches and runtime directory in build-run/, keeps off the desktop it
# may be started from, checks at its end that it left nothing in /tmp, /etc,
# /run/netns or $HOME (what other programs write there meanwhile is not its:
# scripts/run_isolated.sh), and ends with the count of the tests.
# NELVANE_WINE_EMULATED=1 runs the Windows tests under the i386 emulator even
# where the kernel runs 32-bit programs itself.
set -uo pipefail
cd "$(dirname "$0")/.." || exit

bash scripts/setup.sh test || { echo "0 passed, 0 skipped, 1 failed (setup)"; exit 1; }

run=$PWD/build-run
isolation=$run/isolation
rm -rf "$run"
mkdir -p "$run/tmp" "$run/runtime" "$run/cache" "$run/config" "$run/data"
chmod 700 "$run/runtime"
export TMPDIR=$run/tmp XDG_RUNTIME_DIR=$run/runtime XDG_CACHE_HOME=$run/cache \
    XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data

# Started from a desktop session, the tests keep off it: its display, its
# compositor, its session bus and session manager, and its toolkit settings
# (the desktop Qt takes its font, and so the text size, from) are not theirs.
# They make their own where they need one.
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS \
    AT_SPI_BUS_ADDRESS SESSION_MANAGER XDG_SESSION_TYPE XDG_CURRENT_DESKTOP \
    XDG_SESSION_DESKTOP DESKTOP_SESSION GNOME_SETUP_DISPLAY GNOME_DESKTOP_SESSION_ID \
    KDE_FULL_SESSION KDE_SESSION_VERSION
while read -r name; do unset "$name"; done < <(compgen -e | grep -E '^(QT|GDK|GTK)_')

source scripts/leftovers.sh
take_leftovers_snapshot "$run/before"

# One virtual display of the run's own for every stage, stopped afterwards;
# what the stages write outside the work tree is kept apart (run_isolated.sh).
echo "0 0" >"$run/counts"
bash scripts/run_isolated.sh "$isolation" \
    bash tests/e2e/harness/x_display.sh --host-network bash scripts/test_stages.sh "$run" ||
    echo "The stages' isolation or display: failed (status $?)" >>"$run/failures"

printf '\n== Nothing left behind outside the work tree\n'
remove_own_leftovers "$run/before" "$isolation"
left=$(leftovers_since "$run/before" "$isolation")
if [ -z "$left" ]; then
    echo "nothing left in /tmp, /etc, /run/netns or $HOME"
else
    printf 'left behind:\n%s\n' "$left"
    echo "Leftovers check: failed" >>"$run/failures"
fi

printf '\n== Summary\n'
cat "$run/times"
failed=0
if [ -s "$run/failures" ]; then
    echo "Failed:"
    sed 's/^/  /' "$run/failures"
    failed=$(wc -l <"$run/failures")
fi
read -r passed skipped <"$run/counts"
rm -rf "$run/tmp" "$run/runtime" "$isolation"
echo "$passed passed, $skipped skipped, $failed failed"
[ "$failed" -eq 0 ]
