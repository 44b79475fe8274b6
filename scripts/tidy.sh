#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the Linux program's sources.
# Usage: scripts/tidy.sh [build directory configured with CMAKE_EXPORT_COMPILE_COMMANDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sources=$(git ls-files 'src/core/*.cpp' 'src/qt/*.cpp' | grep -v '_win32\.cpp$')
clang-tidy -p "$build" --quiet $sources 2>&1 | grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated' || true
clang-tidy -p "$build" --quiet $sources >/dev/null 2>&1 || { echo "clang-tidy found problems" >&2; exit 1; }
echo "clang-tidy: clean"
