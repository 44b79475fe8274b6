#!/usr/bin/env bash
# Makes the release artifacts from the build trees of the test command: the Debian
# package (checked with lintian) and the Windows zip. Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

rm -f build/nelvane_*.deb build-win32/nelvane-*.zip
# Hardened as Debian's own packages: PIE, stack protector, read-only
# relocations, immediate binding, fortified C library calls, and on x86-64
# branch protection (-fcf-protection) and stack clash protection. The program
# makes no call whose buffer size the compiler knows, so hardening-check finds
# no fortified one to show; the define is checked in every compile instead.
# A program is marked as branch-protected only when every object linked in
# is, the C library's start files too, which neither Debian 12's nor Debian
# 13's are: the program's own objects are checked instead. hardening-check's
# "Branch Protection" (Debian 13) is AArch64's, BTI and PAC.
compiles=$(grep '"command"' build/compile_commands.json)
unfortified=$(grep -v -- '-D_FORTIFY_SOURCE=2' <<<"$compiles" || true)
[ -z "$unfortified" ] || { echo "compiled without _FORTIFY_SOURCE: $unfortified" >&2; exit 1; }
echo "build/nelvane: every source compiled with -D_FORTIFY_SOURCE=2"
unchecked=(--nofortify)
if [ "$(uname -m)" = x86_64 ]; then
    unprotected=$(grep -v -- '-fcf-protection' <<<"$compiles" || true)
    [ -z "$unprotected" ] || { echo "compiled without -fcf-protection: $unprotected" >&2; exit 1; }
    objects=0
    while read -r object; do
        readelf -n "$object" | grep -q 'x86 feature: IBT, SHSTK' ||
            { echo "$object is not marked for branch protection (IBT, SHSTK)" >&2; exit 1; }
        objects=$((objects + 1))
    done < <(find build/src -name '*.o')
    [ "$objects" -gt 0 ] || { echo "no object of the program found in build/src" >&2; exit 1; }
    echo "build/nelvane: its $objects objects marked for branch protection (IBT, SHSTK)"
    start_files=$(c++ -print-file-name=Scrt1.o)
    if readelf -n "$start_files" | grep -q 'x86 feature: IBT, SHSTK'; then
        echo "and the C library's start files too: the program is checked whole"
    else
        unchecked+=(--nocfprotection)
        echo "$start_files is not, so no program linked here is marked as a whole"
    fi
    options=$(hardening-check --help 2>&1 || true)
    ! grep -q -- --nobranchprotection <<<"$options" || unchecked+=(--nobranchprotection)
fi
hardening-check "${unchecked[@]}" build/nelvane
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
