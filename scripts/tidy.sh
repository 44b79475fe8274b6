#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the Linux program's
# sources, once, a file to a core; shows what it found.
# Usage: scripts/tidy.sh [build directory configured with CMAKE_EXPORT_COMPILE_COMMANDS]
set -uo pipefail
cd "$(dirname "$0")/.." || exit
build=${1:-build}
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
status=0
git ls-files 'src/core/*.cpp' 'src/qt/*.cpp' | grep -v '_win32\.cpp$' |
    xargs -P "$(nproc)" -I {} sh -c 'clang-tidy -p "$1" --quiet "$2" >"$3/$(echo "$2" | tr / _).log" 2>&1' \
        sh "$build" {} "$found" || status=$?
cat "$found"/*.log | grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated'
[ "$status" -eq 0 ] || { echo "clang-tidy found problems" >&2; exit 1; }
echo "clang-tidy: clean"
