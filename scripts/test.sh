#!/usr/bin/env bash
# Sets up, builds and runs every test: formatting, the release build with its
# unit, window and end-to-end tests, the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzzing run of the settings store.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test

# One virtual display for the whole run when there is none; xvfb-run stops it afterwards.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi

jobs=$(nproc)
results=$(mktemp)
trap 'rm -f "$results"' EXIT
step() { printf '\n== %s\n' "$*"; }

# Shows what failed, and the count; every passing test is one line of the saved results.
run_ctest() {
    ctest --test-dir "$1" --output-on-failure -j "$jobs" | tee -a "$results" |
        grep -vE '^ +Start |Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
    [ "${PIPESTATUS[0]}" -eq 0 ]
}

step "Formatting"
bash scripts/check-format.sh

step "Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNELVANE_BENCHMARKS=ON >/dev/null
cmake --build build -j "$jobs"
run_ctest build

step "Sanitizer build (ASan, UBSan) and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNELVANE_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
run_ctest build-asan

step "Fuzzing the settings store for 30 s"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNELVANE_GUI=OFF \
    -DNELVANE_TESTS=OFF -DNELVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
rm -rf build-fuzz/corpus && cp -r fuzz/corpus build-fuzz/corpus
build-fuzz/fuzz/ini_fuzz -max_total_time=30 -max_len=1024 -print_final_stats=1 \
    build-fuzz/corpus 2>&1 | grep -E '^(Done|stat::number_of_executed_units)'

step "Summary"
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
     END { printf "%d passed, %d failed\n", total - failed, failed }' "$results"
