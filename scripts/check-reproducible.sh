#!/usr/bin/env bash
# Builds the release artifacts twice, from two clones of the last commit at
# different paths, with the documented commands, and fails unless both give the
# same bytes: the Linux program, its Debian package, the Windows program and its zip.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$PWD/build-reproducible
rm -rf "$work"
trap 'rm -rf "$work"' EXIT

for tree in one second-tree; do
    git clone -q . "$work/$tree"
    (
        cd "$work/$tree"
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNELVANE_TESTS=OFF >/dev/null
        cmake --build build -j "$(nproc)" >/dev/null
        (cd build && cpack -G DEB >/dev/null)
        cmake -B build-win32 --toolchain cmake/mingw-w64-i686.cmake -DNELVANE_TESTS=OFF >/dev/null
        cmake --build build-win32 -j "$(nproc)" >/dev/null
        (cd build-win32 && cpack -G ZIP >/dev/null)
    )
    sleep 1 # a second apart: a time stamp of the build's own would show
done

status=0
for artifact in build/nelvane build/nelvane_*.deb build-win32/nelvane.exe build-win32/nelvane-*.zip; do
    first=$(cd "$work/one" && sha256sum $artifact)
    second=$(cd "$work/second-tree" && sha256sum $artifact)
    if [ "$first" = "$second" ]; then
        echo "reproducible: $first"
    else
        echo "differs between two builds: $artifact" >&2
        status=1
    fi
done
exit $status
