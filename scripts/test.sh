#!/usr/bin/env bash
# Sets up, builds and runs every test: formatting, the release build with its
# unit, window and end-to-end tests, static analysis, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded fuzzing run of the
# settings store, the Windows program (its 32-bit release build, and its tests
# under 32-bit Wine), the release packages and their reproducibility.
# Every stage runs even when an earlier one failed. The run keeps its scratch
# files, caches and runtime directory in build-run/, checks at its end that it
# left nothing in /tmp, /etc, /run/netns or $HOME, and ends with the count of
# the tests.
# NELVANE_WINE_EMULATED=1 runs the Windows tests under the i386 emulator even
# where the kernel runs 32-bit programs itself.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test || { echo "0 passed, 0 skipped, 1 failed (setup)"; exit 1; }

# As root, the run has a /tmp of its own (build-tmp/, in a mount namespace of
# the run's): what the run leaves there is its own, and what other programs put
# into the machine's /tmp meanwhile is not seen. A work tree in /tmp stays
# where it is.
if [ "$(id -u)" -eq 0 ] && [ "${NELVANE_RUN_TMP:-}" != "$PWD/build-tmp" ] &&
    unshare --mount true 2>/dev/null; then
    rm -rf build-tmp && mkdir -m 1777 build-tmp
    exec unshare --mount --propagation private env NELVANE_RUN_TMP="$PWD/build-tmp" bash -c '
        if [[ $PWD == /tmp/* ]]; then
            mkdir -p "$NELVANE_RUN_TMP${PWD#/tmp}" &&
                mount --bind "$PWD" "$NELVANE_RUN_TMP${PWD#/tmp}" || exit 1
        fi
        mount --rbind "$NELVANE_RUN_TMP" /tmp && cd "$PWD" && exec bash scripts/test.sh'
fi

run=$PWD/build-run
rm -rf "$run"
mkdir -p "$run/tmp" "$run/runtime" "$run/cache" "$run/config" "$run/data"
chmod 700 "$run/runtime"
export TMPDIR=$run/tmp XDG_RUNTIME_DIR=$run/runtime XDG_CACHE_HOME=$run/cache \
    XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data

source scripts/leftovers.sh
take_leftovers_snapshot "$run/before"

# One virtual display of the run's own for every stage, stopped afterwards.
bash tests/e2e/x_display.sh bash scripts/test_stages.sh "$run"

printf '\n== Nothing left behind outside the work tree\n'
remove_own_leftovers "$run/before"
left=$(leftovers_since "$run/before")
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
rm -rf "$run/tmp" "$run/runtime"
echo "$passed passed, $skipped skipped, $failed failed"
[ "$failed" -eq 0 ]
