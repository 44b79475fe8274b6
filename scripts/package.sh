#!/usr/bin/env bash
# Makes the release artifacts from the build trees of the test command: the Debian
# package (checked with lintian) and the Windows zip. Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

rm -f build/nelvane_*.deb build-win32/nelvane-*.zip
# Hardened as Debian's own packages: PIE, stack protector, read-only
# relocations, immediate binding, and fortified C library calls. The program
# makes no call whose buffer size the compiler knows, so hardening-check finds
# no fortified one to show; the define is checked in every compile instead.
hardening-check --nofortify --nocfprotection build/nelvane
unfortified=$(grep '"command"' build/compile_commands.json | grep -v -- '-D_FORTIFY_SOURCE=2' || true)
[ -z "$unfortified" ] || { echo "compiled without _FORTIFY_SOURCE: $unfortified" >&2; exit 1; }
echo "build/nelvane: every source compiled with -D_FORTIFY_SOURCE=2"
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
