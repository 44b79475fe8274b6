#!/usr/bin/env bash
# Sets up, builds and runs every test: formatting, the release build with its
# unit, window and end-to-end tests, static analysis, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded fuzzing run of the settings store, and
# the Windows program: its 32-bit release build, and its tests under 32-bit
# Wine; and the release packages.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test

# One virtual display for the whole run when there is none; xvfb-run stops it afterwards.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" bash "$0" "$@"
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
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNELVANE_GUI=ON -DNELVANE_TESTS=ON \
    -DNELVANE_BENCHMARKS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build -j "$jobs"
run_ctest build

step "Static analysis"
bash scripts/tidy.sh build

step "Sanitizer build (ASan, UBSan) and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNELVANE_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
run_ctest build-asan

step "Fuzzing the settings store for 30 s"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNELVANE_GUI=OFF \
    -DNELVANE_TESTS=OFF -DNELVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
rm -rf build-fuzz/corpus && cp -r fuzz/corpus build-fuzz/corpus
# Its scratch files go under the build tree, which is where they stay.
mkdir -p build-fuzz/scratch
TMPDIR=$PWD/build-fuzz/scratch build-fuzz/fuzz/ini_fuzz -max_total_time=30 -max_len=1024 \
    -print_final_stats=1 build-fuzz/corpus 2>&1 | grep -E '^(Done|stat::number_of_executed_units)'
rm -rf build-fuzz/scratch

step "Windows: the 32-bit release build, and its tests under 32-bit Wine"
bash tests/wine/setup.sh build-wine32
cmake -S . -B build-win32 --toolchain cmake/mingw-w64-i686.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/build-wine32/wine" -DNELVANE_TESTS=ON \
    -DNELVANE_BENCHMARKS=ON >/dev/null
cmake --build build-win32 -j "$jobs"
bash scripts/check-windows-exe.sh build-win32/nelvane.exe
run_ctest build-win32
WINEPREFIX=$PWD/build-win32/wineprefix build-wine32/wineserver64 -k 2>/dev/null || true

step "Packages: the Debian package with lintian, the Windows zip"
bash scripts/package.sh

step "Release artifacts: the same bytes from two builds"
bash scripts/check-reproducible.sh

# ctest counts a skipped test among the passed ones; here it is counted apart.
step "Summary"
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
     /^[ \t]+[0-9]+ - .* \(Skipped\)$/ { skipped++ }
     END { printf "%d passed, %d skipped, %d failed\n", total - failed - skipped, skipped, failed }' \
    "$results"
