#!/usr/bin/env bash
# Checks that a Windows program is one 32-bit file that needs no DLL beyond
# Windows' own, loaded at a random address with its data not executable, and
# built with the stack protector.
set -euo pipefail
exe=$1
headers=$(i686-w64-mingw32-objdump -p "$exe")
grep -q '^Magic.*010b' <<<"$headers" || { echo "$exe is not a 32-bit program" >&2; exit 1; }
system_dlls='^(kernel32|user32|gdi32|comctl32|shell32|wsock32|msvcrt|advapi32|ole32|oleacc)\.dll$'
foreign=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | grep -vE "$system_dlls" || true)
[ -z "$foreign" ] || { echo "$exe needs DLLs Windows does not have: $foreign" >&2; exit 1; }
# DllCharacteristics: 0x40 dynamic base, 0x100 NX compatible; a dynamic base
# needs the relocations to move the program.
characteristics=$((0x$(sed -n 's/^DllCharacteristics\s*//p' <<<"$headers" | head -1)))
(((characteristics & 0x140) == 0x140)) || { echo "$exe lacks DYNAMIC_BASE or NX_COMPAT" >&2; exit 1; }
i686-w64-mingw32-objdump -h "$exe" | grep -q ' \.reloc ' ||
    { echo "$exe has no relocations" >&2; exit 1; }
# The stripped program keeps the protector's own message when it links it in.
grep -q 'stack smashing detected' "$exe" || { echo "$exe has no stack protector" >&2; exit 1; }
echo "$exe: 32-bit, $(stat -c %s "$exe") bytes, only Windows' own DLLs, ASLR, NX, stack protector"
