#!/usr/bin/env bash
# The quick loop for work on the Windows program: the program and its tests
# built 64-bit and run under the 64-bit Wine, which every x86-64 machine runs
# natively. What ships, and what the test command tests, is the 32-bit build.
# Usage: scripts/test-windows64.sh [CTEST OPTION ...]   (e.g. -R form_test)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
toolchain=()
[ -f build-win64/CMakeCache.txt ] || toolchain=(--toolchain cmake/mingw-w64-x86_64.cmake)
cmake -S . -B build-win64 "${toolchain[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel -DNELVANE_TESTS=ON \
    >/dev/null
cmake --build build-win64 -j "$(nproc)"
# Wine keeps its server where TMPDIR says: in the build tree, like everything else.
export TMPDIR=$PWD/build-win64/tmp
mkdir -p "$TMPDIR"
status=0
bash tests/e2e/harness/x_display.sh ctest --test-dir build-win64 --output-on-failure "$@" || status=$?
WINEPREFIX=$PWD/build-win64/wineprefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true
exit $status
