#!/usr/bin/env bash
# Makes the release artifacts from the build trees of the test command: the Debian
# package (checked with lintian) and the Windows zip. Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

rm -f build/nelvane_*.deb build-win32/nelvane-*.zip
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/nelvane_*.deb)
# lintian exits non-zero on errors; warnings are shown.
status=0
findings=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1) || status=$?
grep -v 'root privileges' <<<"$findings" || true
[ "$status" -eq 0 ] || { echo "lintian found errors in $deb" >&2; exit 1; }
echo "$deb: depends on $(dpkg-deb -f "$deb" Depends)"

(cd build-win32 && cpack -G ZIP >/dev/null)
zip=$(ls build-win32/nelvane-*.zip)
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$listing" = "LICENSE README.md nelvane.exe " ] || { echo "$zip holds $listing" >&2; exit 1; }
echo "$zip: $listing"
