#!/usr/bin/env bash
# The stages of the test command, run on a display by scripts/test.sh, which
# reads what they leave in RUN_DIR: "counts" (passed, skipped), "failures" (one
# line a failed test or check, with its stage) and "times" (each stage's wall time).
# A long stage prints a line a minute saying what it is doing, and the failed
# tests are shown once more at the end with the first lines of what they printed.
# Usage: scripts/test_stages.sh RUN_DIR
set -uo pipefail
cd "$(dirname "$0")/.." || exit
run=$1
jobs=$(nproc)
passed=0 skipped=0
: >"$run/failures"
: >"$run/times"
: >"$run/failure-lines"
save_counts() { echo "$passed $skipped" >"$run/counts"; }
save_counts

# What the running stage is doing: a line of text, or "ctest LOG" while a
# build tree's tests run with their output going to LOG.
doing() { echo "$*" >"$run/doing"; }

# Prints a line every minute until stopped: the stage's time and what it is doing.
ticker() {
    local started=$1 sleeper
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    while :; do
        sleep 60 &
        sleeper=$!
        wait "$sleeper"
        printf '  ... %d s: %s\n' $(($(date +%s) - started)) "$(now_doing)"
    done
}
now_doing() {
    local what
    what=$(cat "$run/doing")
    case "$what" in
    "ctest "*) running_tests "${what#ctest }" ;;
    *) echo "$what" ;;
    esac
}

# Which tests of a ctest log have started and not finished, with how many finished.
running_tests() {
    awk '/^ +Start +[0-9]+: / { started[$2] = $3 }
        / Test +#[0-9]+: / { n = $0; sub(/.*#/, "", n); sub(/:.*/, "", n); delete started[n ":"]; done++ }
        END {
            list = ""
            for (k in started) list = list (list == "" ? "" : ", ") started[k]
            printf "%d tests done; running: %s\n", done, list == "" ? "none" : list
        }' "$1"
}

# Runs a stage's function; a stage that fails without naming a failed test is itself the failure.
stage() {
    local name=$1 started status failures_before ticker_pid
    shift
    printf '\n== %s\n' "$name"
    started=$(date +%s)
    failures_before=$(wc -l <"$run/failures")
    stage_name=$name
    doing "$name"
    ticker "$started" &
    ticker_pid=$!
    "$@"
    status=$?
    kill "$ticker_pid"
    wait "$ticker_pid"
    if [ "$status" -ne 0 ] && [ "$(wc -l <"$run/failures")" -eq "$failures_before" ]; then
        echo "$name: failed" >>"$run/failures"
    fi
    printf '  %-58s %4d s\n' "$name" $(($(date +%s) - started)) | tee -a "$run/times"
    save_counts
}

# A check that is one test of its own.
check() {
    if "$@"; then passed=$((passed + 1)); else return 1; fi
}

# Runs a build tree's tests, shows what failed, and counts them; ctest counts a
# skipped test among the passed ones, here it is counted apart.
run_ctest() {
    local log=$run/ctest-${1//\//-}.log total failed skip
    doing "ctest $log"
    ctest --test-dir "$1" --output-on-failure -j "$jobs" >"$log" 2>&1
    doing "$stage_name"
    grep -avE '^ +Start |Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log"
    read -r failed total < <(awk '/tests passed, [0-9]+ tests? failed out of/ { print $4, $NF }' "$log")
    [ -n "${total:-}" ] || { echo "$stage_name: ctest ran no test" >>"$run/failures"; return 1; }
    skip=$(grep -acE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log")
    passed=$((passed + total - failed - skip))
    skipped=$((skipped + skip))
    awk -v stage="$stage_name" '/^The following tests FAILED:/ { listing = 1; next }
        listing && /^[ \t]+[0-9]+ - / { if (!/\(Skipped\)$/) { sub(/^[ \t]+[0-9]+ - /, ""); print stage ": " $0 }; next }
        { listing = 0 }' "$log" >>"$run/failures"
    first_lines_of_failures "$log" >>"$run/failure-lines"
    [ "$failed" -eq 0 ]
}

# Each failed test of a ctest log (run with --output-on-failure) with the
# first lines of what it printed: from its first "FAIL" line where it has one
# (the end-to-end tests' reason, then what they saw), else from the start.
first_lines_of_failures() {
    awk -v stage="$stage_name" '
        function flush(   i, from, shown) {
            if (name == "") return
            from = fail ? fail : 1
            print stage ": " name
            for (i = from; i <= count && shown < 6; i++) if (lines[i] != "") { print "    " lines[i]; shown++ }
            name = ""
        }
        / Test +#[0-9]+: / {
            flush()
            if ($0 ~ /\*\*\*(Failed|Timeout|Exception)|\(Failed\)|Not Run/) {
                name = $0; sub(/.*#[0-9]+: /, "", name); sub(/ +\.\.\.*.*/, "", name); sub(/ +\*\*\*.*/, "", name)
                count = 0; fail = 0
            }
            next
        }
        /^ +Start +[0-9]+: |^[0-9]+% tests passed/ { flush(); next }
        name != "" { lines[++count] = $0; if (!fail && $0 ~ /FAIL/) fail = count }
        END { flush() }' "$1"
}

# Builds a tree, its output kept in the run's files: the log shows the
# compiler's warnings, and the output's end when the build fails.
quiet_build() {
    local log=$run/build-${1//\//-}.log
    doing "building $1"
    cmake --build "$1" -j "$jobs" >"$log" 2>&1 && { grep -a 'warning:' "$log"; return 0; }
    tail -40 "$log"
    echo "the build of $1 failed: its whole output is in $log"
    return 1
}

# Configures a build tree; a toolchain file is given only to a new one, which keeps it.
configure() {
    local tree=$1 toolchain=$2
    shift 2
    [ -z "$toolchain" ] || [ -f "$tree/CMakeCache.txt" ] || set -- --toolchain "$toolchain" "$@"
    cmake -S . -B "$tree" "$@" >/dev/null
}

# The C++ formatting, and the shell scripts and Python linted: two checks.
formatting() {
    local status=0
    check bash scripts/check-format.sh || status=1
    check bash scripts/lint.sh || status=1
    return $status
}

release() {
    configure build "" -DCMAKE_BUILD_TYPE=Release -DNELVANE_GUI=ON -DNELVANE_TESTS=ON \
        -DNELVANE_BENCHMARKS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON &&
        quiet_build build || return 1
    run_ctest build
}

sanitized() {
    configure build-asan "" -DCMAKE_BUILD_TYPE=Debug -DNELVANE_SANITIZE=ON &&
        quiet_build build-asan || return 1
    run_ctest build-asan
}

fuzz() {
    CXX=clang++ configure build-fuzz "" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNELVANE_GUI=OFF \
        -DNELVANE_TESTS=OFF -DNELVANE_FUZZ=ON &&
        quiet_build build-fuzz || return 1
    rm -rf build-fuzz/corpus && cp -r fuzz/corpus build-fuzz/corpus
    build-fuzz/fuzz/ini_fuzz -max_total_time=30 -max_len=1024 -print_final_stats=1 \
        build-fuzz/corpus >build-fuzz/fuzz.log 2>&1
    local status=$?
    grep -E '^(Done|stat::number_of_executed_units)|ERROR|SUMMARY' build-fuzz/fuzz.log
    return $status
}

windows() {
    bash tests/wine/setup.sh build-wine32 ${NELVANE_WINE_EMULATED:+--emulated} || return 1
    cat build-wine32/wine-kind
    configure build-win32 cmake/mingw-w64-i686.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/build-wine32/wine" -DNELVANE_TESTS=ON \
        -DNELVANE_BENCHMARKS=ON || return 1
    quiet_build build-win32 &&
        bash scripts/check-windows-exe.sh build-win32/nelvane.exe || return 1
    run_ctest build-win32
    local status=$?
    WINEPREFIX=$PWD/build-win32/wineprefix build-wine32/wineserver64 -k 2>/dev/null
    bash tests/wine/remove_server_dirs.sh || status=1
    return $status
}

stage "Formatting and lint" formatting
stage "The leftovers check: the run's writes, not another program's" \
    check bash tests/scripts/leftovers_test.sh
stage "Release build and tests" release
stage "Static analysis" check bash scripts/tidy.sh build
stage "Sanitizer build (ASan, UBSan) and tests" sanitized
stage "Fuzzing the settings store for 30 s" check fuzz
stage "Windows: the 32-bit release build, its tests under 32-bit Wine" windows
stage "Packages: the Debian package with lintian, the Windows zip" check bash scripts/package.sh
stage "Release artifacts: the same bytes from two builds" check bash scripts/check-reproducible.sh

if [ -s "$run/failure-lines" ]; then
    printf '\n== The failed tests, with the first lines of what they printed\n'
    cat "$run/failure-lines"
fi
rm -f "$run/doing" "$run/failure-lines"
exit 0
