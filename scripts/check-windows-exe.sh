#!/usr/bin/env bash
# Checks that a Windows program is one 32-bit file under 400 KiB that imports only
# Windows' KnownDLLs (and the common controls its manifest names), restricts
# the DLL search to the system folder before its C runtime starts, is loaded
# at a random address with its data not executable, registers no SEH handler
# and says so, and is built with the stack protector.
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "$exe $*" >&2; exit 1; }
headers=$(i686-w64-mingw32-objdump -p "$exe")
grep -q '^Magic.*010b' <<<"$headers" || fail "is not a 32-bit program"
size=$(stat -c %s "$exe")
[ "$size" -lt $((400 * 1024)) ] || fail "is $size bytes, over 400 KiB"

# Windows loads a KnownDLL from its system folder only; any other DLL it looks
# for in the program's folder first. The common controls come from the
# side-by-side store, as the manifest asks.
known=$(grep -v '^#' "$here/../src/win32/known_dlls.txt")
foreign=$(sed -n 's/^\s*DLL Name: \(.*\)\.dll$/\1/ip' <<<"$headers" | tr 'A-Z' 'a-z' |
    grep -vxF -e comctl32 -f <(echo "$known") || true)
[ -z "$foreign" ] || fail "imports DLLs that are not KnownDLLs: $(echo $foreign)"
grep -aq 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$exe" ||
    fail "has no manifest naming the common controls"
grep -aq 'requestedExecutionLevel level="asInvoker"' "$exe" ||
    fail "does not ask to run at the user's own level"

# The first TLS callback, which the loader calls before the entry point, is the
# one that asks for SetDefaultDllDirectories.
read -r callback name < <(python3 - "$exe" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
count, _, _, _, optional_size = struct.unpack_from("<HIIIH", data, pe + 6)
optional = pe + 24
base = struct.unpack_from("<I", data, optional + 28)[0]
tls = struct.unpack_from("<I", data, optional + 96 + 9 * 8)[0]
sections = [struct.unpack_from("<8xIIII", data, optional + optional_size + 40 * i)
            for i in range(count)]
def offset(rva):
    return next(rva - va + raw for size, va, raw_size, raw in sections
                if va <= rva < va + max(size, raw_size))
def address(file_offset):
    return next(file_offset - raw + va + base for size, va, raw_size, raw in sections
                if raw <= file_offset < raw + raw_size)
callbacks = struct.unpack_from("<I", data, offset(tls) + 12)[0] if tls else 0
first = struct.unpack_from("<I", data, offset(callbacks - base))[0] if callbacks else 0
name = data.find(b"SetDefaultDllDirectories\0")
print("%#x %#x" % (first, address(name) if name >= 0 else 0))
PY
)
[ "$((callback))" -ne 0 ] || fail "has no TLS callback"
code=$(i686-w64-mingw32-objdump -d --start-address="$callback" --stop-address=$((callback + 256)) "$exe" |
    sed '/\sret\s/q')
[ "$((name))" -ne 0 ] && grep -q "\$$name," <<<"$code" ||
    fail "does not restrict the DLL search in its first TLS callback, before its C runtime starts"
# What it asks for: the argument put on the stack for the call through the
# pointer GetProcAddress gave, the system folder alone (LOAD_LIBRARY_SEARCH_SYSTEM32);
# LOAD_LIBRARY_SEARCH_DEFAULT_DIRS (0x1000) would take in the program's folder.
flags=$(awk '$NF ~ /^\$0x[0-9a-f]+,\(%esp\)$/ && $(NF - 1) == "movl" { last = substr($NF, 2, index($NF, ",") - 2) }
    $NF ~ /^\*%e[a-z]x$/ && $(NF - 1) == "call" { print last; exit }' <<<"$code")
[ -n "$flags" ] || fail "passes no flags its first TLS callback's code shows to SetDefaultDllDirectories"
[ "$((flags))" -eq $((0x800)) ] ||
    fail "restricts the DLL search with the flags $flags, not LOAD_LIBRARY_SEARCH_SYSTEM32 (0x800) alone"

# DllCharacteristics: 0x40 dynamic base, 0x100 NX compatible, 0x400 no SEH, 0x200
# no isolation (the manifest ignored); a dynamic base needs the relocations.
characteristics=$((0x$(sed -n 's/^DllCharacteristics\s*//p' <<<"$headers" | head -1)))
(((characteristics & 0x140) == 0x140)) || fail "lacks DYNAMIC_BASE or NX_COMPAT"
(((characteristics & 0x200) == 0)) || fail "has NO_ISOLATION"
i686-w64-mingw32-objdump -h "$exe" | grep -q ' \.reloc ' || fail "has no relocations"
# A 32-bit program registers an SEH handler by writing its frame to %fs:0.
disassembly=$(i686-w64-mingw32-objdump -d "$exe")
! grep -qE ',%fs:0x0$' <<<"$disassembly" || fail "registers an SEH handler"
(((characteristics & 0x400) == 0x400)) || fail "lacks NO_SEH, though it registers no SEH handler"
# No section is both writable and executable.
writable_code=$(i686-w64-mingw32-objdump -h "$exe" | awk '/^ +[0-9]+ / { name = $2; getline
    if (/CODE/ && !/READONLY/) print name }')
[ -z "$writable_code" ] || fail "has writable code: $writable_code"
# The stripped program keeps the protector's own message when it links it in.
grep -q 'stack smashing detected' "$exe" || fail "has no stack protector"
echo "$exe: 32-bit, $size bytes, only KnownDLLs and the manifest's common controls," \
    "DLL search restricted to the system folder ($flags) before the C runtime, ASLR, NX, NO_SEH, no writable code, stack protector"
