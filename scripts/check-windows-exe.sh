#!/usr/bin/env bash
# Checks that a Windows program is one 32-bit file that needs no DLL beyond Windows' own.
set -euo pipefail
exe=$1
headers=$(i686-w64-mingw32-objdump -p "$exe")
grep -q '^Magic.*010b' <<<"$headers" || { echo "$exe is not a 32-bit program" >&2; exit 1; }
system_dlls='^(kernel32|user32|gdi32|comctl32|shell32|wsock32|msvcrt|advapi32|ole32|oleacc)\.dll$'
foreign=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | grep -vE "$system_dlls" || true)
[ -z "$foreign" ] || { echo "$exe needs DLLs Windows does not have: $foreign" >&2; exit 1; }
echo "$exe: 32-bit, $(stat -c %s "$exe") bytes, only Windows' own DLLs"
