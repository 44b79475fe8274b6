#!/usr/bin/env bash
# Makes DIR a Wine prefix of one test's own, a copy of TEMPLATE (made with the
# build's prefix, in which no program runs), so that tests run side by side,
# each with its own registry, temporary directory and Wine server. The
# programs and libraries of Windows' folders, which Wine only reads, are hard
# links where the file system allows them; everything else is copied.
# Usage: wine_prefix.sh TEMPLATE DIR
set -euo pipefail
template=$1 dir=$2
[ -f "$template/system.reg" ] || { echo "no Wine prefix at $template" >&2; exit 1; }
cp -a --link "$template" "$dir" 2>/dev/null || { rm -rf "$dir"; cp -a "$template" "$dir"; }
# A file Wine may write in place (its registry, .ini files, the users' folders)
# must not be the template's.
find "$dir" -type f ! -path '*/windows/system32/*' ! -path '*/windows/winsxs/*' -links +1 \
    -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv "$f.copy" "$f"; done' sh {} +
